/*
 * Converts InfectiousAgent records to and from their 40-byte stored form and builds built-in
 * agents. Byte 0 holds the name length, bytes 1..22 the name, byte 23 the padding, then eight
 * 16-bit fields big-endian at 24..38 in declaration order. encodeAgent and decodeAgent mirror each
 * other byte for byte, so decoding and encoding again gives the same 40 bytes.
 */
#include "model/infectious_agent.h"

#include <algorithm>

namespace zym {

namespace {

void putInt16(uint8_t* p, int16_t v)
{
    // High byte first; the value goes through uint16_t so -2 is stored as FF FE.
    p[0] = uint8_t(uint16_t(v) >> 8);
    p[1] = uint8_t(uint16_t(v) & 0xFF);
}

// Reassembling through uint16_t then int16_t restores the sign: FF FE gives -2.
int16_t getInt16(const uint8_t* p) { return int16_t(uint16_t(p[0] << 8 | p[1])); }

}  // namespace

std::string InfectiousAgent::nameText() const
{
    // The length byte may claim more than 22; clamping keeps the read inside the array.
    const size_t n = std::min<size_t>(nameLength, kNameCapacity);
    return std::string(reinterpret_cast<const char*>(name.data()), n);
}

void InfectiousAgent::setName(std::string_view bytes, uint8_t pad)
{
    const size_t n = std::min<size_t>(bytes.size(), kNameCapacity);
    nameLength = uint8_t(n);
    // Filling first leaves bytes past the new length as pad, not what the old name held there; a
    // 30-byte input keeps its first 22 and length 22.
    name.fill(pad);
    std::copy_n(reinterpret_cast<const uint8_t*>(bytes.data()), n, name.begin());
}

AgentBytes encodeAgent(const InfectiousAgent& a)
{
    AgentBytes b{};
    b[0] = a.nameLength;
    std::copy(a.name.begin(), a.name.end(), b.begin() + 1);
    b[23] = a.padding;
    const int16_t fields[8] = {a.transmissibility, a.propagation, a.contagiousStart, a.contagiousLength,
                               a.infectionDenominator, a.vaccinatedInfectionDenominator, a.reserved1, a.reserved2};
    for (int i = 0; i < 8; ++i) putInt16(&b[size_t(24 + 2 * i)], fields[i]);
    return b;
}

InfectiousAgent decodeAgent(const AgentBytes& b)
{
    InfectiousAgent a;
    a.nameLength = b[0];
    std::copy(b.begin() + 1, b.begin() + 23, a.name.begin());
    a.padding = b[23];
    a.transmissibility = getInt16(&b[24]);
    a.propagation = getInt16(&b[26]);
    a.contagiousStart = getInt16(&b[28]);
    a.contagiousLength = getInt16(&b[30]);
    a.infectionDenominator = getInt16(&b[32]);
    a.vaccinatedInfectionDenominator = getInt16(&b[34]);
    a.reserved1 = getInt16(&b[36]);
    a.reserved2 = getInt16(&b[38]);
    return a;
}

InfectiousAgent makeBuiltInAgent(std::string_view name, int16_t transmissibility, int16_t propagation,
                                 int16_t contagiousStart, int16_t contagiousLength, int16_t infectionDenominator,
                                 int16_t vaccinatedInfectionDenominator)
{
    InfectiousAgent a;
    // Blank padding makes every name byte after the length a space.
    a.setName(name, ' ');
    a.transmissibility = transmissibility;
    a.propagation = propagation;
    a.contagiousStart = contagiousStart;
    a.contagiousLength = contagiousLength;
    a.infectionDenominator = infectionDenominator;
    a.vaccinatedInfectionDenominator = vaccinatedInfectionDenominator;
    return a;
}

}  // namespace zym
