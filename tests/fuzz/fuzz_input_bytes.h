// The fuzzer's bytes read as small lattice coordinates mostly (so that rings
// touch, share sides and meet at corners), now and then a raw double (NaN,
// infinities and huge values included), and counts within a bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tamrel/tamrel.h"

class FuzzBytes {
public:
    FuzzBytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    std::uint8_t byte() { return position < size ? data[position++] : 0; }

    int count(int least, int most) { return least + byte() % (most - least + 1); }

    double coordinate()
    {
        const std::uint8_t kind = byte();
        if (kind < 0xF0) {
            // Halves on a lattice of 16 x 16.
            return (kind % 32) / 2.0;
        }
        double value = 0;
        if (position + sizeof value <= size) {
            std::memcpy(&value, data + position, sizeof value);
            position += sizeof value;
        }
        return value;
    }

    tamrel::Point point() { return {coordinate(), coordinate()}; }

    tamrel::Polygon ring()
    {
        tamrel::Polygon corners(static_cast<std::size_t>(count(3, 10)));
        for (tamrel::Point& corner : corners) {
            corner = point();
        }
        return corners;
    }

    bool done() const { return position >= size; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};
