#pragma once
// The one pseudo-random sequence of the process: a Park-Miller minimal
// standard generator mapped to signed 16-bit values, so that a seed replays
// every population and run exactly on any machine.

#include <cstdint>

namespace zym {

class RandomSource {
public:
    static constexpr uint32_t kModulus = 2147483647u;  // 2^31 - 1

    explicit RandomSource(uint32_t seed = 1) { setSeed(seed); }

    // s <- seed mod (2^31 - 1); a state of 0 becomes 1.
    void setSeed(uint32_t seed)
    {
        state_ = seed % kModulus;
        if (state_ == 0) state_ = 1;
    }
    uint32_t state() const { return state_; }

    // Advances s <- s * 16807 mod (2^31 - 1) and returns the low 16 bits of
    // the new s read as a signed value; -32768 gives 0.
    int16_t next()
    {
        // s * 16807 < 2^46; as 2^31 = 1 modulo 2^31 - 1, its high and low
        // 31 bits add up to the same remainder, below twice the modulus.
        const uint64_t product = uint64_t(state_) * 16807u;
        uint32_t folded = uint32_t((product & kModulus) + (product >> 31));
        if (folded >= kModulus) folded -= kModulus;
        state_ = folded;
        const int16_t r = int16_t(uint16_t(state_ & 0xFFFFu));
        return r == -32768 ? int16_t(0) : r;
    }

private:
    uint32_t state_ = 1;
};

// The value in [a, b] that a draw r (-32767..32767) gives: r modulo the
// span, from a.
inline int drawnInRange(int r, int a, int b)
{
    const long span = long(b) - long(a) + 1;
    const int n = span < 1 ? 1 : span > 32767 ? 32767 : int(span);
    // r modulo n in 0..n-1: the remainder takes r's sign, and a negative
    // one is brought up by n (without a branch: the sign is a coin toss).
    int k = r % n;
    k += n & -int(k < 0);
    return int(long(a) + k);
}

// An integer in [a, b] from one draw of the generator. The span b - a + 1
// must lie in 1..32767; a span below 1 gives a, one above 32767 is taken as
// 32767 (only a damaged document can ask for either), and a draw is consumed
// in every case.
inline int randomInt(RandomSource& random, int a, int b)
{
    return drawnInRange(random.next(), a, b);
}

// The same for a range known when compiling, such as a move's turn: the
// draw is lifted above zero by a multiple of the span, and the remainder
// of a whole number by a constant needs no sign to be mended.
template <int A, int B>
constexpr int drawnIn(int r)
{
    constexpr unsigned n = unsigned(B - A + 1);
    static_assert(B >= A && n <= 32767);
    constexpr unsigned lift = n * ((32767 + n) / n);  // a multiple of n above 32767
    return A + int(unsigned(r + int(lift)) % n);
}
template <int A, int B>
int randomIntIn(RandomSource& random)
{
    return drawnIn<A, B>(random.next());
}

}  // namespace zym
