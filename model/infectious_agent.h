#pragma once
// The 40-byte infectious agent record, exactly as laboratory documents store
// it (multi-byte fields big-endian).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zym {

struct InfectiousAgent {
    static constexpr int kNameCapacity = 22;
    static constexpr int kEncodedSize = 40;

    uint8_t nameLength = 0;                        // 0..22
    std::array<uint8_t, kNameCapacity> name{};     // MacRoman; bytes after the length are padding
    uint8_t padding = 0;
    int16_t transmissibility = 0;                  // emission budget in quarter particles
    int16_t propagation = 0;                       // pixels a particle travels
    int16_t contagiousStart = 0;                   // days from infection to the first contagious day
    int16_t contagiousLength = 0;                  // contagious days
    int16_t infectionDenominator = 0;              // 1/x over five contacts, unvaccinated
    int16_t vaccinatedInfectionDenominator = 0;    // the same, vaccinated
    int16_t reserved1 = 0;
    int16_t reserved2 = 0;

    // The significant name bytes (at most 22, whatever the length byte says).
    std::string nameText() const;
    // Sets the name to at most 22 bytes and pads the rest with pad.
    void setName(std::string_view bytes, uint8_t pad = 0);

    friend bool operator==(const InfectiousAgent&, const InfectiousAgent&) = default;
};

using AgentBytes = std::array<uint8_t, InfectiousAgent::kEncodedSize>;

AgentBytes encodeAgent(const InfectiousAgent& agent);
InfectiousAgent decodeAgent(const AgentBytes& bytes);

// A built-in agent as installed: name padded with blanks to 22 characters.
InfectiousAgent makeBuiltInAgent(std::string_view name, int16_t transmissibility, int16_t propagation,
                                 int16_t contagiousStart, int16_t contagiousLength, int16_t infectionDenominator,
                                 int16_t vaccinatedInfectionDenominator);

}  // namespace zym
