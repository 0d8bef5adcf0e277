#pragma once

#include <QtGlobal>

#include <cstring>

namespace velmora::db::detail {

// The engine's file format as this layer reads it straight from a file's bytes (its header, its
// pages, a journal beside it): its integers are big-endian.
inline quint32 be16(const unsigned char* p)
{
    return quint32(p[0]) << 8 | p[1];
}
inline quint32 be32(const unsigned char* p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}
inline quint32 be32(const char* p)
{
    return be32(reinterpret_cast<const unsigned char*>(p));
}

// The page size a file's header of 100 bytes gives (1 stands for 65536); whether the engine takes
// it is the caller's to judge.
inline quint32 headerPageSize(const unsigned char* header)
{
    const quint32 size = be16(header + 16);
    return size == 1 ? 65536 : size;
}

// The pages a file's header counts, where the count is kept (the header's "valid for" the same as
// its change counter); 0 where it is not.
inline quint32 headerPageCount(const unsigned char* header)
{
    const quint32 counted = be32(header + 28);
    return counted > 0 && std::memcmp(header + 24, header + 92, 4) == 0 ? counted : 0;
}

// The mark a write of this program leaves in the file header's user version: the random number the
// engine chose as it began the journal of that write (the first header's, at its bytes 12 to 15,
// which stay as they are however many headers follow), so that the file names the one journal of
// the write that left it so. Its upper half is never the lower half of the mark it follows, which
// the marks of the program's earlier version always repeated, nor is it that mark.
inline quint32 writeMark(quint32 nonce, quint32 before)
{
    quint32 mark = nonce;
    if (mark >> 16 == (before & 0xffff))
        mark ^= 0x10000;
    if (mark == before)
        mark ^= 1;
    return mark;
}

// Whether `mark` is one the program's earlier version left, marking a write of the file as it was
// with the mark `before`: it began with the lower half of that mark.
inline bool earlierVersionsMark(quint32 mark, quint32 before)
{
    return mark != before && mark >> 16 == (before & 0xffff);
}

} // namespace velmora::db::detail
