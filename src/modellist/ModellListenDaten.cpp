#include "ModellListenDaten.h"

#include <algorithm>
#include <cmath>

using ModellSpalten::Sortierung;

void ModellListenDaten::Beginne(const QStringList &schluessel)
{
    m_schluessel = schluessel;
    m_spalten.clear();
    for (const QString &key : schluessel)
        m_spalten.push_back(ModellSpalten::Finde(key));
    m_texte.clear();
    m_enden.clear();
    m_ids.clear();
    m_werte.assign(m_spalten.size(), {});
    m_puffer.clear();
}

bool ModellListenDaten::SortiertNachWert(int spalte) const
{
    const ModellSpalten::Spalte *s = m_spalten[size_t(spalte)];
    return s && s->sortierung != Sortierung::Text;
}

void ModellListenDaten::NeueZeile(const QString &id)
{
    m_ids.push_back(id);
    m_puffer.resize(0);
}

void ModellListenDaten::Zelle(QStringView text)
{
    m_puffer.append(text);
    m_enden.push_back(quint32(m_puffer.size()));
}

void ModellListenDaten::Zelle(QUtf8StringView text)
{
    // Most stored texts are plain ASCII: appended without a decoded copy.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii)
        m_puffer.append(QLatin1StringView(text.data(), text.size()));
    else
        m_puffer.append(QString::fromUtf8(text.data(), text.size()));
    m_enden.push_back(quint32(m_puffer.size()));
}

void ModellListenDaten::SetzeSortWert(int spalte, double wert)
{
    m_werte[size_t(spalte)].push_back(wert);
}

void ModellListenDaten::SchliesseZeile()
{
    // A copy of exactly the row's length; the buffer keeps its capacity for the next row.
    m_texte.emplace_back(m_puffer.constData(), m_puffer.size());
}

QStringView ModellListenDaten::Zelle(int zeile, int spalte) const
{
    const size_t erste = size_t(zeile) * m_spalten.size();
    const quint32 ende = m_enden[erste + size_t(spalte)];
    const quint32 anfang = spalte == 0 ? 0 : m_enden[erste + size_t(spalte) - 1];
    return QStringView(m_texte[size_t(zeile)]).mid(anfang, ende - anfang);
}
