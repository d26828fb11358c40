/*
 * Builds a silent WAV file in memory, header first and then zero samples.
 */
#pragma once

#include "platform/core/ByteBuffer.h"

namespace melvix::test {

/// A WAV file of silence: mono, 16 bits at 8 kHz, `milliseconds` long.
inline QByteArray silentWave(int milliseconds) {
    constexpr uint32_t RATE = 8000, BYTES_A_SAMPLE = 2, HEAD = 36, MILLISECONDS_A_SECOND = 1000;
    // 250 ms give 8000 * 2 * 250 / 1000 = 4000 bytes.
    const uint32_t data = RATE * BYTES_A_SAMPLE * uint32_t(milliseconds) / MILLISECONDS_A_SECOND;
    platform::ByteBuffer wave;
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's head make 36.
    wave.writeBytes("RIFF").writeLittleEndian(HEAD + data).writeBytes("WAVEfmt ").writeLittleEndian(16u);
    wave.writeLittleEndian<uint16_t>(1).writeLittleEndian<uint16_t>(1).writeLittleEndian(RATE).writeLittleEndian(
        BYTES_A_SAMPLE * RATE);
    wave.writeLittleEndian<uint16_t>(BYTES_A_SAMPLE).writeLittleEndian<uint16_t>(16).writeBytes("data");
    wave.writeLittleEndian(data);
    return wave.bytes() + QByteArray(qsizetype(data), 0);
}

}  // namespace melvix::test
