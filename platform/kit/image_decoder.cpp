/*
 * Runs decoders on a rewound stream and a scratch bitmap, and picks a decoder by asking the
 * registered factories in order.
 */
#include "platform/kit/image_decoder.h"

#include <algorithm>
#include <vector>

namespace kit {
namespace {

std::vector<DecoderFactory> decoder_factories;

}  // namespace

bool ImageDecoder::Decode(Stream& stream, Bitmap& bitmap) {
  Bitmap decoded;
  if (!stream.Rewind() || !onDecode(stream, decoded) || decoded.IsEmpty()) return false;
  bitmap = std::move(decoded);
  return true;
}

void RegisterDecoderFactory(DecoderFactory factory) {
  if (std::ranges::find(decoder_factories, factory) == decoder_factories.end()) {
    decoder_factories.push_back(factory);
  }
}

std::unique_ptr<ImageDecoder> CreateRegisteredDecoder(Stream& stream) {
  for (const DecoderFactory factory : decoder_factories) {
    std::unique_ptr<ImageDecoder> decoder = factory(stream);
    // A factory may have moved the stream, so it is rewound before anyone else reads it. If that
    // fails, even a decoder just made is dropped.
    if (!stream.Rewind()) break;
    if (decoder) return decoder;
  }
  return nullptr;
}

}  // namespace kit
