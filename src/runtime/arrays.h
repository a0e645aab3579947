#pragma once

#include "runtime/runtime_error.h"

#include <QtGlobal>

#include <array>
#include <vector>

// Arrays indexed from a lower bound other than 0, as the host's records declare them. An index outside the
// bounds raises 9 (subscript out of range), the number callers of the original arrays test for.
namespace vendora {

namespace Internal {
[[noreturn]] inline void subscriptOutOfRange()
{
    throw RuntimeError(ErrorNumber::SubscriptOutOfRange, QStringLiteral("Array"), QStringLiteral("Subscript out of range"));
}
} // namespace Internal

// A fixed-size array with the bounds Lo to Hi, both included.
template<typename T, int Lo, int Hi>
class FixedArray
{
    static_assert(Hi >= Lo);

public:
    static constexpr int LBound() { return Lo; }
    static constexpr int UBound() { return Hi; }

    T &operator[](int i) { return m_items[slot(i)]; }
    const T &operator[](int i) const { return m_items[slot(i)]; }

    bool operator==(const FixedArray &) const = default;

private:
    static size_t slot(int i)
    {
        if (i < Lo || i > Hi)
            Internal::subscriptOutOfRange();
        return size_t(i - Lo);
    }
    std::array<T, size_t(Hi - Lo + 1)> m_items{};
};

// A dynamic array: without bounds until ReDim gives it some. Asking the bounds of an array that has none
// raises 9, as the bound query of an unallocated array does.
template<typename T>
class BoundedArray
{
public:
    bool isAllocated() const { return m_allocated; }

    // New bounds, every element at its zero value. Bounds that are the wrong way round raise 9.
    void ReDim(qint32 lo, qint32 hi)
    {
        if (hi < lo)
            Internal::subscriptOutOfRange();
        m_items.assign(size_t(qint64(hi) - lo + 1), T{});
        m_lo = lo;
        m_allocated = true;
    }
    void Erase()
    {
        m_items.clear();
        m_lo = 0;
        m_allocated = false;
    }

    qint32 LBound() const
    {
        if (!m_allocated)
            Internal::subscriptOutOfRange();
        return m_lo;
    }
    qint32 UBound() const
    {
        if (!m_allocated)
            Internal::subscriptOutOfRange();
        return qint32(qint64(m_lo) + qint64(m_items.size()) - 1);
    }

    T &operator[](qint32 i) { return m_items[slot(i)]; }
    const T &operator[](qint32 i) const { return m_items[slot(i)]; }

    bool operator==(const BoundedArray &) const = default;

private:
    size_t slot(qint32 i) const
    {
        if (!m_allocated || i < m_lo || qint64(i) - m_lo >= qint64(m_items.size()))
            Internal::subscriptOutOfRange();
        return size_t(qint64(i) - m_lo);
    }

    std::vector<T> m_items;
    qint32 m_lo = 0;
    bool m_allocated = false;
};

} // namespace vendora
