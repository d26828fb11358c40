#pragma once

#include <cstdint>

namespace melvix::player {

/// The signatures, record sizes and field offsets of the ZIP format.
struct ZipConstants {
    static constexpr int STORED = 0;
    static constexpr int DEFLATED = 8;

    static constexpr int FLAG_ENCRYPTED = 0x0001;
    static constexpr int FLAG_UTF8 = 0x0800;
    static constexpr int MAX_16_BITS = 0xFFFF;

    // Local file header
    static constexpr uint32_t LOCSIG = 0x04034b50;
    enum {
        LOCVER = 4,
        LOCFLG = 6,
        LOCHOW = 8,
        LOCTIM = 10,
        LOCCRC = 14,
        LOCSIZ = 18,
        LOCLEN = 22,
        LOCNAM = 26,
        LOCEXT = 28,
        LOCHDR = 30
    };

    // Data descriptor
    static constexpr uint32_t EXTSIG = 0x08074b50;
    enum { EXTCRC = 4, EXTSIZ = 8, EXTLEN = 12, EXTHDR = 16 };

    // Central directory header
    static constexpr uint32_t CENSIG = 0x02014b50;
    enum { CENVEM = 4, CENVER = 6, CENFLG = 8, CENHOW = 10, CENTIM = 12, CENCRC = 16, CENSIZ = 20, CENLEN = 24 };
    enum { CENNAM = 28, CENEXT = 30, CENCOM = 32, CENDSK = 34, CENATT = 36, CENATX = 38, CENOFF = 42, CENHDR = 46 };

    // End of central directory
    static constexpr uint32_t ENDSIG = 0x06054b50;
    enum { ENDSUB = 8, ENDTOT = 10, ENDSIZ = 12, ENDOFF = 16, ENDCOM = 20, ENDHDR = 22 };
};

}  // namespace melvix::player
