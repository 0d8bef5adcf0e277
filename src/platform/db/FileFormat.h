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

} // namespace velmora::db::detail
