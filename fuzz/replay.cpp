// Stands in for libFuzzer's main: feeds a fuzz target every file of a folder, once.
#include <QDirIterator>
#include <QFile>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    int replayed = 0;
    for (QDirIterator files(argc > 1 ? argv[1] : ".", QDir::Files); files.hasNext(); ++replayed) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) return 1;
        std::puts(qPrintable(file.fileName()));
        const QByteArray bytes = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size());
    }
    return replayed > 0 ? 0 : 1;
}
