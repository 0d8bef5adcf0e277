#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <memory>

namespace velmora::report {

// The widths of the texts one font has measured, in a store of bounded size: the same texts come
// back on every page (places, marks, teams). Looked up for most texts painted, so a short text is
// kept in its entry itself and finding it reads one entry, not the entry and the text's own
// storage as well.
class MeasuredTexts {
public:
    static constexpr int Capacity = 4096; // entries; at most half are used before it starts again

    const double* find(QStringView text) const
    {
        if (!m_entries)
            return nullptr;
        const quint32 hash = hashOf(text);
        for (quint32 i = hash & Mask;; i = (i + 1) & Mask) {
            const Entry& e = m_entries[i];
            if (e.size < 0)
                return nullptr;
            if (e.hash == hash && e.size == text.size() && e.holds(text))
                return &e.advance;
        }
    }

    void insert(QStringView text, double advance)
    {
        if (!m_entries || m_count >= Capacity / 2) {
            m_entries = std::make_unique<Entry[]>(Capacity);
            m_count = 0;
        }
        const quint32 hash = hashOf(text);
        quint32 i = hash & Mask;
        while (m_entries[i].size >= 0)
            i = (i + 1) & Mask;
        Entry& e = m_entries[i];
        e.hash = hash;
        e.size = int(text.size());
        e.advance = advance;
        if (text.size() <= Entry::Inline)
            std::copy(text.begin(), text.end(), e.chars);
        else
            e.text = text.toString();
        ++m_count;
    }

private:
    static constexpr quint32 Mask = Capacity - 1;

    struct alignas(64) Entry {
        static constexpr int Inline = 12;
        quint32 hash = 0;
        int size = -1; // -1: free
        double advance = 0;
        QChar chars[Inline];
        QString text; // a longer text

        bool holds(QStringView t) const
        {
            if (size <= Inline)
                return std::memcmp(chars, t.data(), size_t(size) * sizeof(QChar)) == 0;
            return QStringView(text) == t;
        }
    };

    static quint32 hashOf(QStringView text) { return quint32(qHash(text, 0)); }

    std::unique_ptr<Entry[]> m_entries;
    int m_count = 0;
};

} // namespace velmora::report
