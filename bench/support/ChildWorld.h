#pragma once

// What the benchmarks that run the local world in a child process share: the child and the line channel over
// two pipes to it, and the client's heap, as mallinfo reads it.

#include <malloc.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <functional>
#include <string>

namespace BenchSupport
{

// One line over a pipe, without its end; false once the pipe is closed.
inline bool ReadLine(int fd, std::string& line)
{
    line.clear();
    char c = 0;
    while (true)
    {
        const auto n = ::read(fd, &c, 1);
        if (n <= 0)
        {
            return false;
        }
        if (c == '\n')
        {
            return true;
        }
        line.push_back(c);
    }
}

inline void WriteLine(int fd, const std::string& line)
{
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size())
    {
        const auto n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
        {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

// A child process that serves the bench over two pipes: it reads its commands from one and writes its
// answers to the other. Stop (or the end of the object) sends it "quit" and waits for it to end.
class ChildWorld
{
public:
    ChildWorld() = default;
    ChildWorld(const ChildWorld&) = delete;
    ChildWorld& operator=(const ChildWorld&) = delete;
    ~ChildWorld() { Stop(); }

    // Forks the child, which runs `serve` with the ends it reads and writes and then ends; false when no
    // pipe or child could be made.
    bool Start(const std::function<void(int commands, int answers)>& serve)
    {
        int toChild[2];
        int toParent[2];
        if (::pipe(toChild) != 0)
        {
            return false;
        }
        if (::pipe(toParent) != 0)
        {
            ::close(toChild[0]);
            ::close(toChild[1]);
            return false;
        }
        m_Child = ::fork();
        if (m_Child == 0)
        {
            ::close(toChild[1]);
            ::close(toParent[0]);
            serve(toChild[0], toParent[1]);
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(toParent[1]);
        m_Commands = toChild[1];
        m_Answers = toParent[0];
        if (m_Child < 0)
        {
            Stop();
            return false;
        }
        return true;
    }

    // The ends the bench writes its commands to and reads the answers from.
    [[nodiscard]] int Commands() const { return m_Commands; }
    [[nodiscard]] int Answers() const { return m_Answers; }

    void Stop()
    {
        if (m_Commands >= 0)
        {
            WriteLine(m_Commands, "quit");
            ::close(m_Commands);
            m_Commands = -1;
        }
        if (m_Answers >= 0)
        {
            ::close(m_Answers);
            m_Answers = -1;
        }
        if (m_Child > 0)
        {
            int status = 0;
            ::waitpid(m_Child, &status, 0);
        }
        m_Child = -1;
    }

private:
    pid_t m_Child = -1;
    int m_Commands = -1;
    int m_Answers = -1;
};

// The heap in use, in bytes: the allocator's blocks in use and its mapped blocks.
inline std::size_t HeapInUse()
{
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The peak resident size of the process so far, in bytes.
inline std::size_t PeakResident()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmHWM:", 0) == 0)
        {
            return static_cast<std::size_t>(std::stoull(line.substr(6))) * 1024;
        }
    }
    return 0;
}

inline double MiB(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

} // namespace BenchSupport
