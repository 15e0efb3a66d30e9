#pragma once

// What the benchmarks that run the local world in a child process share: the line channel over two pipes
// and the client's heap, as mallinfo reads it.

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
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
