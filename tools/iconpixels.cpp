// Writes a C++ source holding the window icon's pixels, premultiplied as the screen takes them,
// so that the program shows its icon without decoding a PNG at every start.
//
//   zirna_iconpixels OUT.cpp ICON.png...   (each icon square; its side is its size)

#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.cpp ICON.png...\n", argv[0]);
        return 2;
    }
    QByteArray out = "// Made by zirna_iconpixels from the icon's PNG files; not to be edited.\n"
                     "#include \"app/iconpixels.h\"\n\nnamespace {\n";
    QByteArray table = "}  // namespace\n\nconst IconPixels kIconPixels[] = {\n";
    for (int i = 2; i < argc; ++i) {
        const QImage image =
            QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "%s: not a square image\n", argv[i]);
            return 1;
        }
        const int side = image.width();
        const QByteArray name = "pixels" + QByteArray::number(side);
        out += "const quint32 " + name + "[] = {";
        for (int y = 0; y < side; ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < side; ++x) {
                out += (x % 8 == 0 ? "\n    " : " ") + QByteArray("0x") +
                       QByteArray::number(row[x], 16).rightJustified(8, '0') + "u,";
            }
        }
        out += "\n};\n";
        table += "    {" + QByteArray::number(side) + ", " + name + "},\n";
    }
    out += table + "};\nconst int kIconPixelsCount = " + QByteArray::number(argc - 2) + ";\n";
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
