/*
 * Maps one generator draw to [a, b] through its non-negative remainder modulo the span, with the
 * span clamped to 1..32767.
 */
#include "model/random.h"

namespace zym {

int randomInt(RandomSource& random, int a, int b)
{
    long n = long(b) - long(a) + 1;
    if (n < 1) n = 1;
    if (n > 32767) n = 32767;
    const int r = random.next();
    long k;
    if (r >= 0) {
        k = r % n;
    } else {
        const long m = long(-r) % n;
        k = m == 0 ? 0 : n - m;
    }
    return int(a + k);
}

}  // namespace zym
