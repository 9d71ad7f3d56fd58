// The pictures of the rows an export reads in blocks: a block row holds a
// picture's path and a flag (Bild1Da, BildDa) telling whether it stores
// picture data, so the data is read only for rows that have some.
#pragma once

#include "db/DBInterface.h"

#include <QImage>
#include <QSet>
#include <QString>

#include <functional>

class RecordSet;

class BlockBilder
{
public:
    // The picture of the row: the stored data, read by `waehle` (the row's
    // picture select) when the flag column picture + "Da" says there is
    // some; else the file the path column names.
    QImage Bild(const RecordSet &zeile, const QString &bild, const QString &pfad, bool dokument,
                const std::function<DBInterface::Auswahl()> &waehle);
    // Forgets the paths that gave no picture (a new export).
    void Leere() { m_keinBild.clear(); }

private:
    QSet<QString> m_keinBild; // paths that gave no picture in this export
};
