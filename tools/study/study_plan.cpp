/*
 * Turns a Design into its ordered list of shards and into the text that names them. planShards
 * expands each agent into its variants, crosses them with every density, coverage, mobility and
 * introduction, and splits each combination's runs into shards seeded by shardSeed. shardCount,
 * runCount and defaultTaskCount reach the same sizes by arithmetic alone, so counting needs no
 * plan, and planTasks cuts the shard list into contiguous tasks. The column, prefix, suffix and
 * list-line builders must agree with the loop order here and with each other, because rows of
 * separate shards end up under one column line.
 */
#include "tools/study/study_plan.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "experiments/experiment_csv.h"
#include "experiments/run_settings.h"

namespace zym::study {

namespace {

// The two constants of the Global seed formula; seedSchemeLine writes them out as literals, so a
// change here needs the same change there.
constexpr uint64_t kSeedModulus = 2147483647;
constexpr uint64_t kGlobalSeedStep = 104729;

// Callers pass only shifts from 2 to 25, so neither shift is by 32.
uint32_t rotateRight(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

}  // namespace

std::string sha256Hex(std::string_view bytes)
{
    // The compression loop adds k[t] in round t, one entry for each of the 64 rounds.
    static constexpr std::array<uint32_t, 64> k = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    // The eight words carried from block to block; after the last block they are printed as the
    // digest.
    std::array<uint32_t, 8> h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    // The message, a 1 bit, zeros to 56 bytes of 64, and its length in bits.
    std::string m(bytes);
    // Padding example: an empty input becomes 0x80, 55 zeros and 8 length bytes, one block of 64;
    // 55 bytes fill one block with no zeros, while 56 bytes spill into 128.
    const uint64_t bits = uint64_t(bytes.size()) * 8;
    m += char(0x80);
    while (m.size() % 64 != 56) m += char(0);
    // The bit length, most significant byte first.
    for (int s = 56; s >= 0; s -= 8) m += char((bits >> s) & 0xFF);
    for (size_t block = 0; block < m.size(); block += 64) {
        std::array<uint32_t, 64> w{};
        // The block's first 16 words are read big-endian from its bytes; the other 48 are derived
        // from earlier words below.
        for (int t = 0; t < 16; ++t)
            for (int b = 0; b < 4; ++b) w[size_t(t)] = (w[size_t(t)] << 8) | uint8_t(m[block + size_t(4 * t + b)]);
        for (size_t t = 16; t < 64; ++t) {
            const uint32_t s0 = rotateRight(w[t - 15], 7) ^ rotateRight(w[t - 15], 18) ^ (w[t - 15] >> 3);
            const uint32_t s1 = rotateRight(w[t - 2], 17) ^ rotateRight(w[t - 2], 19) ^ (w[t - 2] >> 10);
            w[t] = w[t - 16] + s0 + w[t - 7] + s1;
        }
        // Working copies of the state; 64 rounds mix them with the schedule, then each is added
        // back into its word of h.
        auto [a, b, c, d, e, f, g, hh] = h;
        for (size_t t = 0; t < 64; ++t) {
            const uint32_t t1 = hh + (rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25)) + ((e & f) ^ (~e & g)) +
                                k[t] + w[t];
            const uint32_t t2 = (rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            hh = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        const std::array<uint32_t, 8> add{a, b, c, d, e, f, g, hh};
        for (size_t i = 0; i < 8; ++i) h[i] += add[i];
    }
    std::string hex;
    char digits[9];
    // Eight words of eight lower-case hex digits give the 64-digit digest; the 9-byte buffer holds
    // one word and its terminator.
    for (uint32_t word : h) {
        std::snprintf(digits, sizeof digits, "%08x", word);
        hex += digits;
    }
    return hex;
}

// Per-combination seeds ignore k: they hash the base seed, the agent label with its varied
// parameters, the three settings and the index i, e.g. 'zymotica-sweep 1 grippe 5 10 3 0', and
// keep 48 bits modulo the same modulus, so a combination's seeds do not move when other agents or
// values are added to the design.
uint32_t shardSeed(const Design& d, long k, const std::string& agent, int density, int coverage, int mobility, int i,
                   int introduction)
{
    // Example: seed 1 and shard 2 give (1 + 2 * 104729) mod 2147483647 = 209459, so a shard's seed
    // depends on its place in the whole plan.
    if (d.seeds == SeedScheme::Global) return uint32_t((uint64_t(d.seed) + kGlobalSeedStep * uint64_t(k)) % kSeedModulus);
    // An introduction other than the particle is said after the index, so
    // that every combination without one keeps the seeds it always had.
    const std::string text = "zymotica-sweep " + std::to_string(d.seed) + ' ' + agent + ' ' + std::to_string(density) +
                             ' ' + std::to_string(coverage) + ' ' + std::to_string(mobility) + ' ' + std::to_string(i) +
                             (introduction != 0 ? " introduction " + std::to_string(introduction) : "");
    // The first 48 bits of the hash.
    return uint32_t(std::stoull(sha256Hex(text).substr(0, 12), nullptr, 16) % kSeedModulus);
}

namespace {

// The agents as the rows name them: each agent with every combination of
// its varied parameters' values, the first axis outermost.
struct Variant {
    // The agent as rows and seeds name it, e.g. 'grippe/a=1/b=3'.
    std::string label;
    // The label's start, before any '/'.
    std::string base;
    // One value per axis, in the design's axis order, matching the label and the columns
    // studyColumnLine adds.
    std::vector<int> parameters;
};

// A Cartesian product per agent, rebuilt axis by axis: with axes a {1,2} and b {3,4}, grippe
// yields a=1/b=3, a=1/b=4, a=2/b=3, a=2/b=4; an axis with no values leaves the agent with no
// variants.
std::vector<Variant> variantsOf(const Design& d)
{
    std::vector<Variant> variants;
    for (const std::string& agent : d.agents) {
        std::vector<Variant> made{{agent, agent, {}}};
        for (const AgentAxis& axis : d.agentAxes) {
            std::vector<Variant> next;
            for (const Variant& v : made)
                for (int value : axis.values) {
                    Variant w = v;
                    w.label += '/' + axis.name + '=' + std::to_string(value);
                    w.parameters.push_back(value);
                    next.push_back(std::move(w));
                }
            made = std::move(next);
        }
        variants.insert(variants.end(), made.begin(), made.end());
    }
    return variants;
}

// The same count as planShards' loops, without building them: 2 agents, one axis of 3 values, 2
// densities, one coverage and mobility, no introductions give 2 * 3 * 2 = 12; an empty
// introductions list counts as one.
long combinations(const Design& d)
{
    long variants = long(d.agents.size());
    for (const AgentAxis& axis : d.agentAxes) variants *= long(axis.values.size());
    return variants * long(d.densities.size() * d.coverages.size() * d.mobilities.size()) *
           long(std::max<size_t>(d.introductions.size(), 1));
}

}  // namespace

// Each combination takes ceil(runs / shardRuns) shards, e.g. 25 runs in shards of 10 make 3;
// shardRuns must be positive.
long shardCount(const Design& d) { return combinations(d) * ((long(d.runs) + d.shardRuns - 1) / d.shardRuns); }

long runCount(const Design& d) { return combinations(d) * d.runs; }

std::vector<Shard> planShards(const Design& d)
{
    // Each combination's settings, the last axis innermost.
    std::vector<Shard> combinations;
    // Without an introduction axis each combination is still made once, with introduction 0, which
    // shardSeed leaves out of its text.
    const std::vector<int> introductions = d.introductions.empty() ? std::vector<int>{0} : d.introductions;
    for (const Variant& variant : variantsOf(d))
        for (int density : d.densities)
            for (int coverage : d.coverages)
                for (int mobility : d.mobilities)
                    for (int introduction : introductions)
                        combinations.push_back({.agent = variant.label,
                                                .baseAgent = variant.base,
                                                .parameters = variant.parameters,
                                                .density = density,
                                                .coverage = coverage,
                                                .mobility = mobility,
                                                .introduction = introduction});
    std::vector<Shard> shards;
    // The reserve matches shardCount, which relies on the same loop counts.
    shards.reserve(size_t(shardCount(d)));
    // Runs are dealt in full shards with the remainder last: 25 runs by 10 give shards of 10, 10
    // and 5 with within 0, 1 and 2, while index counts across the whole plan, so reordering these
    // loops changes Global seeds and the shard column.
    for (const Shard& c : combinations)
        for (int left = d.runs, i = 0; left > 0; ++i) {
            Shard s = c;
            s.index = int(shards.size());
            s.runs = std::min(left, d.shardRuns);
            s.within = i;
            s.seed = shardSeed(d, s.index, s.agent, s.density, s.coverage, s.mobility, i, s.introduction);
            left -= s.runs;
            shards.push_back(std::move(s));
        }
    return shards;
}

std::string studyColumnLine(const Design& d)
{
    // Column order must follow shardPrefix's fields, then the batch tool's own, then shardSuffix;
    // the introduction column appears only when introductions form an axis.
    std::string line =
        std::string(kStudyColumns) + ',' + (d.summary ? std::string(kSummaryColumns) : dayRowColumnLine(RowBand::None));
    if (!d.introductions.empty()) line += ',' + std::string(runSetting("introduction").name);
    for (const AgentAxis& axis : d.agentAxes) line += ',' + axis.name;
    return line;
}

std::string shardSuffix(const Design& d, const Shard& s)
{
    std::string suffix;
    if (!d.introductions.empty()) suffix += ',' + std::to_string(s.introduction);
    for (int v : s.parameters) suffix += ',' + std::to_string(v);
    return suffix;
}

std::string shardPrefix(const Design& d, const Shard& s)
{
    // With per-combination seeds the shard column is the index within the combination, which with
    // the agent, settings and introduction fixes the seed; the trailing comma lets the batch
    // tool's fields follow directly.
    return std::to_string(d.seeds == SeedScheme::Global ? s.index : s.within) + ',' + s.agent + ',' +
           std::to_string(s.density) + ',' + std::to_string(s.coverage) + ',' + std::to_string(s.mobility) + ',' +
           std::to_string(s.seed) + ',';
}

std::string shardListHeader(const Design& d)
{
    // Must list the same fields as shardListLine, in the same order.
    return std::string("shard agent density coverage mobility runs seed") + (d.introductions.empty() ? "" : " introduction");
}

std::string shardListLine(const Design& d, const Shard& s)
{
    return std::to_string(s.index) + ' ' + s.agent + ' ' + std::to_string(s.density) + ' ' + std::to_string(s.coverage) +
           ' ' + std::to_string(s.mobility) + ' ' + std::to_string(s.runs) + ' ' + std::to_string(s.seed) +
           (d.introductions.empty() ? "" : ' ' + std::to_string(s.introduction));
}

long defaultTaskCount(const Design& d)
{
    // ceil(runs / kTaskRuns), kept between 1 and the shard count: 40000 runs make 3 tasks, but
    // only 2 if the plan has 2 shards; an empty plan still gets 1.
    return std::clamp((runCount(d) + kTaskRuns - 1) / kTaskRuns, 1L, std::max(shardCount(d), 1L));
}

std::vector<Task> planTasks(const std::vector<Shard>& shards, long count)
{
    const long n = long(shards.size());
    // An empty plan yields one task with no shards.
    count = std::clamp(count, 1L, std::max(n, 1L));
    std::vector<Task> tasks;
    tasks.reserve(size_t(count));
    for (long t = 0; t < count; ++t) {
        // Task t covers [t*n/count, (t+1)*n/count): 10 shards in 3 tasks give [0,3), [3,6),
        // [6,10), so sizes differ by at most one and each shard falls in exactly one task.
        Task task{t, t * n / count, (t + 1) * n / count, 0};
        for (long k = task.first; k < task.end; ++k) task.runs += shards[size_t(k)].runs;
        tasks.push_back(task);
    }
    return tasks;
}

// The first 16 of the 64 hex digits.
std::string designKey(const std::string& provenance) { return sha256Hex(provenance).substr(0, 16); }

std::string seedSchemeLine(const Design& d)
{
    // Its wording must stay in step with shardSeed, since it tells a reader how to reproduce the
    // seeds.
    if (d.seeds == SeedScheme::Global)
        return "# seeds global: shard k runs with seed (" + std::to_string(d.seed) + " + 104729 k) mod 2147483647";
    return "# seeds per-combination from base " + std::to_string(d.seed) +
           ": sha256 of 'zymotica-sweep " + std::to_string(d.seed) +
           " agent density coverage mobility index', first 12 hex digits, mod 2147483647" +
           (d.introductions.empty() ? ""
                                    : "; an introduction K other than 0 adds ' introduction K' after the index");
}

}  // namespace zym::study
