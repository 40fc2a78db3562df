// The raw scan of an MP4 file for its pixel aspect: any bytes give a finite ratio above zero (1
// when nothing qualifies), never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "lua/libs/video/Mp4PixelAspect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const float aspect = stalwyn::Mp4PixelAspect::Read(stalwyn::fuzz::WriteInput(data, size));
    FUZZ_CHECK(std::isfinite(aspect) && aspect > 0);
    return 0;
}
