// Decoding a card picture through loadCardImage against a bare libjpeg decode of the same bytes.

#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "core/deck/deck.h"

namespace {

// pub must stay the first member: libjpeg hands back only a pointer to it, and the error handler
// casts that pointer to the whole struct to reach jump.
struct BareError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// The least a decode can do: libjpeg into a plain buffer, no image object, no checks.
void BareDecode(const unsigned char* data, std::size_t size, std::vector<unsigned char>& out) {
    jpeg_decompress_struct cinfo;
    BareError err;
    cinfo.err = jpeg_std_error(&err.pub);
    // libjpeg requires that error_exit does not return, so a fatal error jumps back to the setjmp
    // below.
    err.pub.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<BareError*>(c->err)->jump, 1); };
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // Set between reading the header, which fills in defaults, and starting the decode. It yields
    // four bytes a pixel, hence the stride of width times 4.
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = std::size_t(cinfo.output_width) * 4;
    out.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        // jpeg_read_scanlines advances output_scanline, so the row pointer is worked out anew each
        // pass.
        JSAMPROW row = out.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

void DeckFloor(benchmark::State& state) {
    // Kept outside the loop so later decodes reuse its capacity.
    std::vector<unsigned char> buf;
    for (auto _ : state) {
        for (int n = 0; n <= kCardCount; ++n) {
            const unsigned char* data = nullptr;
            std::size_t size = 0;
            // Picture ids run one ahead of card numbers: card 0 is picture 1.
            cardPictureData(n + 1, &data, &size);
            BareDecode(data, size, buf);
            benchmark::DoNotOptimize(buf.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * (kCardCount + 1));
}

void DeckSubject(benchmark::State& state) {
    for (auto _ : state) {
        for (int n = 0; n <= kCardCount; ++n) {
            QImage img = loadCardImage(n);
            // constBits does not detach, so no pixel copy enters the timing.
            benchmark::DoNotOptimize(img.constBits());
        }
    }
    state.SetItemsProcessed(state.iterations() * (kCardCount + 1));
}

}  // namespace

BENCHMARK(DeckFloor)->Name("deck_decode/floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(DeckSubject)->Name("deck_decode/subject")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
