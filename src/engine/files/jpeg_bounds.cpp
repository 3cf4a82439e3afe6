#include "engine/files/jpeg_bounds.h"

#include <algorithm>
#include <new>

#include <jerror.h>

// A progressive picture's coefficients may take most of the memory: a few
// hundred bytes of file may ask for hundreds of megabytes, and the library
// keeps no backing store here, so a picture that needs more is refused.
const JpegLimits PictureLimits = {MaxJpegPixels, 80L * 1024 * 1024, 3ull * 1024 * 1024, 0, false};
// The memory holds the coefficients of an 8192 x 8192 picture of three
// full-size components and what the decoder takes besides (under 64 KB at
// the eighth such a picture is decoded at). Encoders' progressive scripts go
// over every block about five times.
const JpegLimits CoverLimits = {std::uint64_t(MaxPictureSide) * MaxPictureSide,
                                2L * 3 * MaxPictureSide* MaxPictureSide + 1024L * 1024,
                                3ull * 1024 * 1024, 10, true};

namespace {

// Progressive pictures are read whole before the first row comes out, scan
// after scan, each over the blocks of its components: a small file can ask
// for minutes of work. More scans than encoders write, or more blocks than
// the scans of a large photograph visit, are refused.
constexpr int MaxJpegScans = 100;

struct MemberSource {
    jpeg_source_mgr base;
    std::FILE* stream;
    std::uint32_t left;  // bytes of the data not yet read
    JOCTET buffer[4096];
};

struct ScanWork {
    jpeg_progress_mgr base;
    const JpegLimits* limits;
    int scan;              // the last scan counted
    std::uint64_t blocks;  // blocks visited by the scans so far
    const char* refusal;   // why the scans were refused, or null
};

MemberSource& SourceOf(j_decompress_ptr decoder) {
    return *reinterpret_cast<MemberSource*>(decoder->src);
}

ScanWork& WorkOf(j_decompress_ptr decoder) {
    return *reinterpret_cast<ScanWork*>(decoder->progress);
}

std::uint64_t PictureBlocks(j_decompress_ptr decoder) {
    std::uint64_t blocks = 0;
    for (int i = 0; i < decoder->num_components; ++i)
        blocks += std::uint64_t(decoder->comp_info[i].width_in_blocks) *
                  decoder->comp_info[i].height_in_blocks;
    return blocks;
}

std::string Size(j_decompress_ptr decoder) {
    return std::to_string(decoder->image_width) + " x " + std::to_string(decoder->image_height) +
           " pixels";
}

void StartSource(j_decompress_ptr) {}

void EndSource(j_decompress_ptr) {}

boolean FillSourceBuffer(j_decompress_ptr decoder) {
    MemberSource& source = SourceOf(decoder);
    std::size_t wanted = std::min<std::size_t>(sizeof source.buffer, source.left);
    std::size_t got = wanted > 0 ? std::fread(source.buffer, 1, wanted, source.stream) : 0;
    source.left -= std::uint32_t(got);
    if (got == 0) {
        // Data that end early: a warning and an end of image, as the library's own source does.
        WARNMS(decoder, JWRN_JPEG_EOF);
        source.buffer[0] = 0xFF;
        source.buffer[1] = JPEG_EOI;
        got = 2;
    }
    source.base.next_input_byte = source.buffer;
    source.base.bytes_in_buffer = got;
    return TRUE;
}

void SkipSourceData(j_decompress_ptr decoder, long count) {
    MemberSource& source = SourceOf(decoder);
    while (count > long(source.base.bytes_in_buffer)) {
        count -= long(source.base.bytes_in_buffer);
        FillSourceBuffer(decoder);
    }
    if (count <= 0) return;
    source.base.next_input_byte += count;
    source.base.bytes_in_buffer -= std::size_t(count);
}

// Called before each step of the reading; each new scan adds its blocks.
void CountScanWork(j_common_ptr common) {
    auto decoder = reinterpret_cast<j_decompress_ptr>(common);
    ScanWork& work = WorkOf(decoder);
    if (decoder->input_scan_number == work.scan) return;
    work.scan = decoder->input_scan_number;
    for (int i = 0; i < decoder->comps_in_scan; ++i) {
        const jpeg_component_info* component = decoder->cur_comp_info[i];
        work.blocks += std::uint64_t(component->width_in_blocks) * component->height_in_blocks;
    }
    const std::uint64_t allowed =
        std::max(work.limits->scanBlocks, work.limits->scanPasses * PictureBlocks(decoder));
    if (work.scan > MaxJpegScans)
        work.refusal = "it has more than 100 scans";
    else if (work.blocks > allowed)
        work.refusal = "reading its scans would take too long";
    // Refused as the library refuses what it has no memory for.
    if (work.refusal != nullptr) ERREXIT1(common, JERR_OUT_OF_MEMORY, 0);
}

template <typename T>
T* AllocatePermanent(j_decompress_ptr decoder) {
    void* memory = (*decoder->mem->alloc_small)(reinterpret_cast<j_common_ptr>(decoder),
                                                JPOOL_PERMANENT, sizeof(T));
    return new (memory) T{};
}

}  // namespace

void AttachMemberSource(j_decompress_ptr decoder, std::FILE* stream, std::uint32_t size,
                        boolean (*resync)(j_decompress_ptr, int)) {
    auto* source = AllocatePermanent<MemberSource>(decoder);
    source->base.init_source = StartSource;
    source->base.fill_input_buffer = FillSourceBuffer;
    source->base.skip_input_data = SkipSourceData;
    source->base.resync_to_restart = resync;
    source->base.term_source = EndSource;
    source->stream = stream;
    source->left = size;
    decoder->src = &source->base;
}

void BoundJpegWork(j_decompress_ptr decoder, const JpegLimits& limits) {
    decoder->mem->max_memory_to_use = limits.memory;
    auto* work = AllocatePermanent<ScanWork>(decoder);
    work->base.progress_monitor = CountScanWork;
    work->limits = &limits;
    decoder->progress = &work->base;
}

std::string JpegHeaderRefusal(j_decompress_ptr decoder, std::uint32_t dataBytes) {
    const JpegLimits& limits = *WorkOf(decoder).limits;
    const std::uint64_t pixels = std::uint64_t(decoder->image_width) * decoder->image_height;
    if (decoder->image_width > unsigned(MaxPictureSide) ||
        decoder->image_height > unsigned(MaxPictureSide))
        return Size(decoder) + " is more than " + std::to_string(MaxPictureSide) + " x " +
               std::to_string(MaxPictureSide);
    if (pixels > limits.pixels)
        return Size(decoder) + " is more than " + std::to_string(limits.pixels / 1000000) +
               " million pixels";
    // Each block takes a bit of the data at least, in the scan that codes its
    // DC; a file without half that cannot be the picture it claims.
    if (limits.dataForEveryBlock && 16ull * dataBytes < PictureBlocks(decoder))
        return "the file is too short to hold " + Size(decoder);
    return std::string();
}

std::string JpegFailureReason(j_decompress_ptr decoder) {
    const int code = decoder->err->msg_code;
    if (decoder->progress != nullptr && WorkOf(decoder).refusal != nullptr)
        return WorkOf(decoder).refusal;
    if (decoder->progress != nullptr &&
        (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE))
        return "decoding it takes more than " +
               std::to_string(WorkOf(decoder).limits->memory >> 20) + " MB of memory";
    char message[JMSG_LENGTH_MAX];
    (*decoder->err->format_message)(reinterpret_cast<j_common_ptr>(decoder), message);
    return std::string("it is damaged or no JPEG picture (") + message + ")";
}
