#pragma once
// Encodes a buffer as an Ogg Vorbis file. The stream's serial number is given by the caller and
// the encoder has no randomness of its own, so the same samples always give the same bytes.
#include <cstdint>
#include <string>

#include "AudioBuffer.h"

namespace ZEP::soundgen {

// quality is the encoder's variable bit rate quality (-0.1 .. 1.0). Returns false with a reason
// when the encoder refuses the settings or the file cannot be written.
bool WriteOggVorbis(const std::string& path, const CAudioBuffer& audio, float quality, uint32_t serial,
                    std::string* error);

}  // namespace ZEP::soundgen
