#include "platform/JpegReader.h"

// libjpeg reports fatal errors through a callback that must not return; here
// it jumps back to the one setjmp of each reading function. Between the
// setjmp and any jump only plain C data lives in these functions, so the
// jump skips no destructor.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace zx::jpeg {
namespace {

/// What a hostile file may make the decoder hold (a progressive picture's
/// coefficients, its rows): far above any picture the game shows.
constexpr long kMaxDecoderMemory = 256L * 1024L * 1024L;
/// A progressive file of many tiny scans makes the decoder walk the whole
/// picture once per scan; sound encoders write about ten.
constexpr int kMaxScans = 100;

struct Errors {
    jpeg_error_mgr base;  // first: libjpeg hands this back as its own
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    int warnings;
};

[[noreturn]] void OnFatal(j_common_ptr info) {
    auto* errors = reinterpret_cast<Errors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Level -1 is a warning (damaged data the decoder would paper over); higher
// levels are traces. Nothing is printed: the caller says what went wrong.
void OnMessage(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<Errors*>(info->err);
    if (level < 0 && errors->warnings++ == 0) {
        (*info->err->format_message)(info, errors->message);
    }
}

void OnProgress(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxScans) {
        auto* errors = reinterpret_cast<Errors*>(info->err);
        std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxScans);
        std::longjmp(errors->jump, 1);
    }
}

void Prepare(jpeg_decompress_struct& info, Errors& errors, jpeg_progress_mgr& progress) {
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnFatal;
    errors.base.emit_message = OnMessage;
    errors.message[0] = '\0';
    errors.warnings = 0;
    std::memset(&progress, 0, sizeof progress);
    progress.progress_monitor = OnProgress;
}

void SetError(std::string* error, const char* what, const char* message) {
    if (error) {
        *error = std::string(what) + " (" + message + ")";
    }
}

// The body of Decode that runs under the jump; returns 0 when decoded, 1 when
// libjpeg gave up, 2 when the picture is too large, 3 when it was damaged.
int DecodeJumping(const uint8_t* data, size_t size, int maxSide, int& width, int& height,
                  std::vector<uint8_t>& rgba, Errors& errors) {
    jpeg_decompress_struct info;
    jpeg_progress_mgr progress;
    Prepare(info, errors, progress);
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return 1;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxDecoderMemory;
    info.progress = &progress;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    width = static_cast<int>(info.image_width);
    height = static_cast<int>(info.image_height);
    if (width <= 0 || height <= 0 || (maxSide > 0 && (width > maxSide || height > maxSide))) {
        jpeg_destroy_decompress(&info);
        return 2;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_components != 4 || info.output_width != info.image_width ||
        info.output_height != info.image_height) {
        std::snprintf(errors.message, sizeof errors.message, "an unexpected output format");
        jpeg_destroy_decompress(&info);
        return 1;
    }
    const size_t stride = static_cast<size_t>(width) * 4u;
    rgba.assign(stride * static_cast<size_t>(height), 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgba.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return errors.warnings > 0 ? 3 : 0;
}

}  // namespace

bool IsJpeg(const uint8_t* data, size_t size) {
    return data != nullptr && size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
}

bool ReadSize(const uint8_t* data, size_t size, int& width, int& height, std::string* error) {
    Errors errors;
    jpeg_decompress_struct info;
    jpeg_progress_mgr progress;
    Prepare(info, errors, progress);
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        SetError(error, "not a JPEG file that can be read", errors.message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    width = static_cast<int>(info.image_width);
    height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    return true;
}

bool Decode(const uint8_t* data, size_t size, int maxSide, int& width, int& height,
            std::vector<uint8_t>& rgba, std::string* error) {
    Errors errors;
    width = 0;
    height = 0;
    const int result = DecodeJumping(data, size, maxSide, width, height, rgba, errors);
    if (result == 0) {
        return true;
    }
    rgba.clear();
    if (result == 2) {
        if (error) {
            *error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels, more than " + std::to_string(maxSide) + " x " +
                     std::to_string(maxSide);
        }
    } else {
        SetError(error, result == 3 ? "a damaged JPEG file" : "not a JPEG file that can be read",
                 errors.message);
    }
    return false;
}

}  // namespace zx::jpeg
