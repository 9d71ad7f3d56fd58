#include "BlockBilder.h"

#include "db/BildSpeicher.h"
#include "sql/RecordSet.h"

using namespace Qt::Literals::StringLiterals;

QImage BlockBilder::Bild(const RecordSet &zeile, const QString &bild, const QString &pfad, bool dokument,
                         const std::function<DBInterface::Auswahl()> &waehle)
{
    if (zeile.integer(bild + "Da"_L1) != 0) {
        const auto bildZeile = waehle();
        return bildZeile && !bildZeile->eof() ? Hilfsroutinen::BildLaden(*bildZeile, bild, dokument) : QImage();
    }
    // Without stored data only the file the path names can hold the picture;
    // a path many rows name is looked at once when it gives none.
    const QString datei = zeile.text(pfad);
    if (datei.isEmpty() || m_keinBild.contains(datei))
        return {};
    QImage gelesen = Hilfsroutinen::GetBildByPfad(datei);
    if (gelesen.isNull())
        m_keinBild.insert(datei);
    return gelesen;
}
