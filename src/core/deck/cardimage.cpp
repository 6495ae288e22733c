#include <QResource>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "core/deck/deck.h"

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// libjpeg reports damaged data ("Premature end of JPEG file", corrupt Huffman data) only as a
// warning and pads the picture; a damaged card must not be shown as if it were whole.
void onMessage(j_common_ptr cinfo, int msgLevel) {
    if (msgLevel < 0) OnError(cinfo);
}

void silence(j_common_ptr) {}

}  // namespace

QImage decodeJpeg(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size == 0) return {};
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = onMessage;
    err.pub.output_message = silence;

    // Kept outside the setjmp scope so that a longjmp cannot leave it indeterminate.
    static thread_local QImage image;
    image = QImage();
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        image = QImage();
        return {};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    cinfo.out_color_space = JCS_EXT_BGRX;  // the byte order of QImage::Format_RGB32
#else
    cinfo.out_color_space = JCS_EXT_XRGB;
#endif
    jpeg_start_decompress(&cinfo);
    image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                   QImage::Format_RGB32);
    if (image.isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    QImage result;
    result.swap(image);
    return result;
}

namespace {

struct StoredPicture {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// Where each picture's bytes sit in the program's built-in resources, looked up once per size
// on its first use (so a start that never asks for a large picture never looks for one). The
// bytes are read in place; nothing is decoded or copied ahead of time.
using PictureTable = std::array<StoredPicture, kCardCount + 2>;

PictureTable lookUpPictures(QLatin1String suffix) {
    PictureTable s{};
    for (int id = 1; id <= kCardCount + 1; ++id) {
        QResource res(QStringLiteral(":/cards/%1%2.jpg").arg(id, 2, 10, QLatin1Char('0')).arg(suffix));
        if (res.isValid() && res.compressionAlgorithm() == QResource::NoCompression)
            s[std::size_t(id)] = {res.data(), std::size_t(res.size())};
    }
    return s;
}

const PictureTable& PictureStore(PictureSize which) {
    if (which == PictureSize::Large) {
        static const PictureTable large = lookUpPictures(QLatin1String("@3x"));
        return large;
    }
    static const PictureTable small = lookUpPictures(QLatin1String(""));
    return small;
}

}  // namespace

bool cardPictureData(int pictureId, const unsigned char** data, std::size_t* size,
                     PictureSize which) {
    if (pictureId < 1 || pictureId > kCardCount + 1) return false;
    const StoredPicture& p = PictureStore(which)[std::size_t(pictureId)];
    if (p.data == nullptr || p.size == 0) return false;
    *data = p.data;
    *size = p.size;
    return true;
}

QImage loadCardImage(CardNo n, PictureSize which) {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!cardPictureData(n + 1, &data, &size, which)) return {};
    return decodeJpeg(data, size);
}
