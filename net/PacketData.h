#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace Brannock::Engine::Network
{

class TCPClient;

// memcpy in blocks of at most 2 KiB, below the size where glibc switches to its string-move copy: on some
// processors (AMD Zen) that copy runs ten times slower when source and destination are misaligned to each
// other and close modulo the page size, as a received payload and its staging buffer can be. The library
// is called through a pointer the compiler cannot see through, so a bounded block is not expanded inline
// as a string move either.
inline void CopyInBlocks(std::uint8_t* to, const std::uint8_t* from, std::size_t size) noexcept
{
    static void* (*volatile const s_Copy)(void*, const void*, std::size_t) = &std::memcpy;
    constexpr std::size_t Block = 2048;
    for (std::size_t at = 0; at < size; at += Block)
    {
        s_Copy(to + at, from + at, std::min(Block, size - at));
    }
}

class PacketPayload
{
public:
    using value_type = std::uint8_t;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = std::uint8_t&;
    using const_reference = const std::uint8_t&;
    using pointer = std::uint8_t*;
    using const_pointer = const std::uint8_t*;
    using iterator = std::uint8_t*;
    using const_iterator = const std::uint8_t*;

    static constexpr std::size_t InlineCapacity = 96;

    // User-provided, so a new payload leaves its inline bytes unwritten.
    PacketPayload() noexcept {}
    PacketPayload(std::span<const std::uint8_t> bytes) { assign(bytes); }
    PacketPayload(std::initializer_list<std::uint8_t> bytes) { assign(std::span(bytes.begin(), bytes.size())); }
    template <std::contiguous_iterator It> PacketPayload(It first, It last)
    {
        assign(std::span<const std::uint8_t>(std::to_address(first), static_cast<std::size_t>(last - first)));
    }
    PacketPayload(const PacketPayload& other) { assign(other.Span()); }
    PacketPayload(PacketPayload&& other) noexcept { Take(other); }
    PacketPayload& operator=(const PacketPayload& other)
    {
        if (this != &other)
        {
            assign(other.Span());
        }
        return *this;
    }
    PacketPayload& operator=(PacketPayload&& other) noexcept
    {
        if (this != &other)
        {
            m_Heap.reset();
            Take(other);
        }
        return *this;
    }
    ~PacketPayload() = default;

    // Replaces the contents with a copy of the bytes (which must not lie inside this payload).
    void assign(std::span<const std::uint8_t> bytes)
    {
        if (bytes.size() <= InlineCapacity)
        {
            m_Heap.reset();
            m_Data = m_Inline;
        }
        else if (!m_Heap || m_HeapCapacity < bytes.size())
        {
            m_Heap = std::make_unique_for_overwrite<std::uint8_t[]>(bytes.size());
            m_HeapCapacity = bytes.size();
            m_Data = m_Heap.get();
        }
        else
        {
            m_Data = m_Heap.get();
        }
        Copy(m_Data, bytes.data(), bytes.size());
        m_Size = bytes.size();
    }
    template <std::contiguous_iterator It> void assign(It first, It last)
    {
        assign(std::span<const std::uint8_t>(std::to_address(first), static_cast<std::size_t>(last - first)));
    }
    void clear() noexcept { m_Size = 0; }

    [[nodiscard]] std::uint8_t* data() noexcept { return m_Data; }
    [[nodiscard]] const std::uint8_t* data() const noexcept { return m_Data; }
    [[nodiscard]] std::size_t size() const noexcept { return m_Size; }
    [[nodiscard]] bool empty() const noexcept { return m_Size == 0; }
    [[nodiscard]] iterator begin() noexcept { return m_Data; }
    [[nodiscard]] iterator end() noexcept { return m_Data + m_Size; }
    [[nodiscard]] const_iterator begin() const noexcept { return m_Data; }
    [[nodiscard]] const_iterator end() const noexcept { return m_Data + m_Size; }
    [[nodiscard]] std::uint8_t& operator[](std::size_t i) noexcept { return m_Data[i]; }
    [[nodiscard]] std::uint8_t operator[](std::size_t i) const noexcept { return m_Data[i]; }
    [[nodiscard]] std::uint8_t at(std::size_t i) const
    {
        if (i >= m_Size)
        {
            throw std::out_of_range("PacketPayload::at: index past the payload");
        }
        return m_Data[i];
    }
    [[nodiscard]] std::span<const std::uint8_t> Span() const noexcept { return {m_Data, m_Size}; }
    [[nodiscard]] std::vector<std::uint8_t> ToVector() const { return {begin(), end()}; }

    friend bool operator==(const PacketPayload& a, const PacketPayload& b) noexcept
    {
        return Equal(a.Span(), b.Span());
    }
    friend bool operator==(const PacketPayload& a, const std::vector<std::uint8_t>& b) noexcept
    {
        return Equal(a.Span(), b);
    }

private:
    // Small payloads are copied with two overlapping fixed-size moves that the compiler keeps inline; a
    // library call would cost more than the copy.
    static void Copy(std::uint8_t* to, const std::uint8_t* from, std::size_t size) noexcept
    {
        if (size >= 32 && size <= 64)
        {
            std::memcpy(to, from, 32);
            std::memcpy(to + size - 32, from + size - 32, 32);
        }
        else if (size >= 8 && size < 32)
        {
            if (size >= 16)
            {
                std::memcpy(to, from, 16);
                std::memcpy(to + size - 16, from + size - 16, 16);
            }
            else
            {
                std::memcpy(to, from, 8);
                std::memcpy(to + size - 8, from + size - 8, 8);
            }
        }
        else if (size != 0)
        {
            CopyInBlocks(to, from, size);
        }
    }

    static bool Equal(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) noexcept
    {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
    }

    // Leaves `other` empty; this payload's heap array must already be released.
    void Take(PacketPayload& other) noexcept
    {
        m_Size = other.m_Size;
        if (other.m_Heap && other.m_Data == other.m_Heap.get())
        {
            m_Heap = std::move(other.m_Heap);
            m_HeapCapacity = other.m_HeapCapacity;
            m_Data = m_Heap.get();
        }
        else
        {
            m_Data = m_Inline;
            Copy(m_Inline, other.m_Inline, m_Size);
        }
        other.m_Heap.reset();
        other.m_HeapCapacity = 0;
        other.m_Data = other.m_Inline;
        other.m_Size = 0;
    }

    std::uint8_t* m_Data = m_Inline;
    std::size_t m_Size = 0;
    std::unique_ptr<std::uint8_t[]> m_Heap;
    std::size_t m_HeapCapacity = 0;
    std::uint8_t m_Inline[InlineCapacity];
};

// One received command, handed from the network thread to the connection.
struct PacketData
{
    // The client that received it; valid while that client lives.
    Network::TCPClient* TCPClient = nullptr;
    int ID = 0;
    PacketPayload Data;
    int Count = 0;
};

} // namespace Brannock::Engine::Network
