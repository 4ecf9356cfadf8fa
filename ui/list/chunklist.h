#pragma once

// Std
#include <cassert>
#include <cstddef>
#include <memory>
#include <vector>

namespace vantrel::ui {

// A list of values that only grows at its end, held in chunks of a fixed size: appending never
// moves or copies what is there. A vector of millions of entries copies all of them when it
// outgrows its room, which on the window's thread holds every event behind it; here a growth
// costs one chunk.
template <typename T, int Shift>
class ChunkList {
public:
    static constexpr std::size_t ChunkSize = std::size_t{1} << Shift;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    const T &operator[](std::size_t i) const
    {
        assert(i < size_);
        return chunks_[i >> Shift][i & Mask];
    }
    T &operator[](std::size_t i)
    {
        assert(i < size_);
        return chunks_[i >> Shift][i & Mask];
    }
    const T &back() const { return (*this)[size_ - 1]; }
    T &back() { return (*this)[size_ - 1]; }

    void push_back(const T &value)
    {
        if (size_ == chunks_.size() * ChunkSize)
            chunks_.push_back(std::make_unique<T[]>(ChunkSize));
        chunks_[size_ >> Shift][size_ & Mask] = value;
        ++size_;
    }

    // The first entry in [first, last) that is not less than value, for a list sorted there.
    std::size_t lowerBound(std::size_t first, std::size_t last, const T &value) const
    {
        while (first < last) {
            const std::size_t middle = first + (last - first) / 2;
            if ((*this)[middle] < value)
                first = middle + 1;
            else
                last = middle;
        }
        return first;
    }

    std::size_t capacity() const { return chunks_.size() * ChunkSize; }
    std::size_t bytesUsed() const
    {
        return capacity() * sizeof(T) + chunks_.capacity() * sizeof(std::unique_ptr<T[]>);
    }

private:
    static constexpr std::size_t Mask = ChunkSize - 1;

    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};

} // namespace vantrel::ui
