#include "engine/files/jpeg_bounds.h"

#include <algorithm>
#include <new>

#include <jerror.h>

namespace {

// A progressive picture is held whole as coefficients, so a few hundred
// bytes may ask for hundreds of megabytes; pictures that need more than this
// are refused (the library keeps no backing store here).
constexpr long MaxJpegMemory = 80L * 1024 * 1024;
// Progressive pictures are read whole before the first row comes out, scan
// after scan, each over the blocks of its components: a small file can ask
// for minutes of work. More scans than encoders write, or more blocks than
// the scans of a large photograph visit, are refused.
constexpr int MaxJpegScans = 100;
constexpr std::uint64_t MaxJpegScanBlocks = 3ull * 1024 * 1024;

struct MemberSource {
    jpeg_source_mgr base;
    std::FILE* stream;
    std::uint32_t left;  // bytes of the data not yet read
    JOCTET buffer[4096];
};

struct ScanWork {
    jpeg_progress_mgr base;
    int scan;             // the last scan counted
    std::uint64_t blocks; // blocks visited by the scans so far
};

MemberSource& SourceOf(j_decompress_ptr decoder)
{
    return *reinterpret_cast<MemberSource*>(decoder->src);
}

void StartSource(j_decompress_ptr) {}

void EndSource(j_decompress_ptr) {}

boolean FillSourceBuffer(j_decompress_ptr decoder)
{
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

void SkipSourceData(j_decompress_ptr decoder, long count)
{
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
void CountScanWork(j_common_ptr common)
{
    auto decoder = reinterpret_cast<j_decompress_ptr>(common);
    auto& work = *reinterpret_cast<ScanWork*>(decoder->progress);
    if (decoder->input_scan_number == work.scan) return;
    work.scan = decoder->input_scan_number;
    for (int i = 0; i < decoder->comps_in_scan; ++i) {
        const jpeg_component_info* component = decoder->cur_comp_info[i];
        work.blocks += std::uint64_t(component->width_in_blocks) * component->height_in_blocks;
    }
    // Refused as the library refuses what it has no memory for.
    if (work.scan > MaxJpegScans || work.blocks > MaxJpegScanBlocks) ERREXIT1(common, JERR_OUT_OF_MEMORY, 0);
}

template <typename T>
T* AllocatePermanent(j_decompress_ptr decoder)
{
    void* memory = (*decoder->mem->alloc_small)(reinterpret_cast<j_common_ptr>(decoder), JPOOL_PERMANENT,
                                                sizeof(T));
    return new (memory) T{};
}

}  // namespace

void AttachMemberSource(j_decompress_ptr decoder, std::FILE* stream, std::uint32_t size,
                        boolean (*resync)(j_decompress_ptr, int))
{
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

void BoundJpegWork(j_decompress_ptr decoder)
{
    decoder->mem->max_memory_to_use = MaxJpegMemory;
    auto* work = AllocatePermanent<ScanWork>(decoder);
    work->base.progress_monitor = CountScanWork;
    decoder->progress = &work->base;
}
