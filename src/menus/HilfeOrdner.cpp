/*
 * Unpacks the zipped help into a new temporary folder, reads its contents tree from uhtoc.xml and
 * its index from uhindex.xml, searches the pages, and resolves sources. Entpacke must succeed and
 * LeseVerzeichnisse must run before the contents, index and search hold anything. Aufloesen turns
 * a source into either an external web or mail address or a canonical file inside the folder;
 * Suche and the help window both rely on it.
 */
#include "HilfeOrdner.h"

#include "exchange/ZipPackage.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// Reads the attributes of the current element. Only a chapter takes nested chapter and page
// elements as children; everything else, including anything nested in a page, is skipped, and the
// reader ends past the element.
HilfeOrdner::Seite LeseSeite(QXmlStreamReader &xml)
{
    HilfeOrdner::Seite seite;
    const auto a = xml.attributes();
    seite.name = a.value(QStringLiteral("name")).toString();
    seite.source = a.value(QStringLiteral("source")).toString();
    seite.key = a.value(QStringLiteral("key")).toString();
    seite.desc = a.value(QStringLiteral("desc")).toString();
    seite.kapitel = xml.name() == u"chapter";
    while (xml.readNextStartElement()) {
        if (seite.kapitel && (xml.name() == u"chapter" || xml.name() == u"page"))
            seite.kinder.append(LeseSeite(xml));
        else
            xml.skipCurrentElement();
    }
    return seite;
}

// Collects pointers to each non-chapter entry, depth-first; they point into the given list and
// stay valid only while it is unchanged.
void Sammle(const QList<HilfeOrdner::Seite> &seiten, QList<const HilfeOrdner::Seite *> &alle)
{
    for (const HilfeOrdner::Seite &s : seiten) {
        if (!s.kapitel)
            alle.append(&s);
        Sammle(s.kinder, alle);
    }
}

} // namespace

HilfeOrdner::HilfeOrdner(const QString &vorlage)
    : m_ordner(vorlage)
{
}

std::unique_ptr<HilfeOrdner> HilfeOrdner::Entpacke(const QString &paket)
{
    const ZipPackage zip(paket);
    if (!zip.isOpen())
        return nullptr;
    // "Help" and the day of the year, hour, minute and second, in a private folder of its own.
    const QDateTime jetzt = QDateTime::currentDateTime();
    // The numbers are not padded: day 45 at 9:05:07 gives "Help45957".
    const QString name = u"Help"_s + QString::number(jetzt.date().dayOfYear()) + QString::number(jetzt.time().hour())
                         + QString::number(jetzt.time().minute()) + QString::number(jetzt.time().second());
    std::unique_ptr<HilfeOrdner> ordner(new HilfeOrdner(QDir::temp().filePath(name + u"-XXXXXX"_s)));
    if (!ordner->m_ordner.isValid())
        return nullptr;
    const QDir ziel(ordner->Pfad());
    for (const QString &teil : zip.names()) {
        // One entry that isSafeName rejects ends the whole unpacking with nullptr.
        if (!ZipPackage::isSafeName(teil))
            return nullptr;
        if (teil.endsWith(u'/')) {
            ziel.mkpath(teil);
            continue;
        }
        const auto daten = zip.read(teil);
        const QString pfad = ziel.filePath(teil);
        QFile datei(pfad);
        // A failed read, folder creation or open, or a short write, also gives nullptr.
        if (!daten || !ziel.mkpath(QFileInfo(pfad).path()) || !datei.open(QIODevice::WriteOnly)
            || datei.write(*daten) != daten->size())
            return nullptr;
    }
    return ordner;
}

bool HilfeOrdner::LeseVerzeichnisse()
{
    // Emptied first; when the result is false, the lists may hold what was read before the
    // failure.
    m_inhalt.clear();
    m_index.clear();
    QFile toc(QDir(Pfad()).filePath(u"uhtoc.xml"_s));
    QFile index(QDir(Pfad()).filePath(u"uhindex.xml"_s));
    if (!toc.open(QIODevice::ReadOnly) || !index.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&toc);
    if (!xml.readNextStartElement() || xml.name() != u"helpbook")
        return false;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"chapter" || xml.name() == u"page")
            m_inhalt.append(LeseSeite(xml));
        else
            xml.skipCurrentElement();
    }
    if (xml.hasError())
        return false;
    QXmlStreamReader ix(&index);
    if (!ix.readNextStartElement() || ix.name() != u"helpindex")
        return false;
    while (ix.readNextStartElement()) {
        if (ix.name() == u"topic")
            m_index.append(Thema{ix.attributes().value(QStringLiteral("name")).toString(),
                                 ix.attributes().value(QStringLiteral("source")).toString()});
        // Every element, topic or not, is skipped to its end, so the next sibling is read.
        ix.skipCurrentElement();
    }
    return !ix.hasError();
}

QList<HilfeOrdner::Thema> HilfeOrdner::Suche(const QString &text) const
{
    QList<Thema> treffer;
    if (text.trimmed().isEmpty())
        return treffer;
    QList<const Seite *> alle;
    Sammle(m_inhalt, alle);
    for (const Seite *s : std::as_const(alle)) {
        // Name, key and description are tried first, ignoring case. Only when they miss is the
        // page file read and its HTML turned into plain text. Chapters are never hits.
        bool gefunden = s->name.contains(text, Qt::CaseInsensitive) || s->key.contains(text, Qt::CaseInsensitive)
                        || s->desc.contains(text, Qt::CaseInsensitive);
        const Verweis v = Aufloesen(s->source);
        if (!gefunden && v.ziel == Ziel::Seite) {
            QFile datei(v.datei);
            if (datei.open(QIODevice::ReadOnly))
                gefunden = QTextDocumentFragment::fromHtml(QString::fromUtf8(datei.readAll()))
                               .toPlainText()
                               .contains(text, Qt::CaseInsensitive);
        }
        if (gefunden)
            treffer.append({s->name, s->source});
    }
    return treffer;
}

HilfeOrdner::Verweis HilfeOrdner::Aufloesen(const QString &source) const
{
    Verweis v;
    if (source.isEmpty() || source.startsWith(u'#'))
        return v;
    // A URL-like source with no space is external only for http, https or mailto. Any other
    // scheme, e.g. ftp, resolves to nothing and is not tried as a file.
    if ((source.contains(u"://") || source.startsWith(u"mailto:", Qt::CaseInsensitive)) && !source.contains(u' ')) {
        const QUrl url(source);
        const QString schema = url.scheme().toLower();
        if (url.isValid() && (schema == u"http" || schema == u"https" || schema == u"mailto")) {
            v.ziel = Ziel::Extern;
            v.url = url;
        }
        return v;
    }
    if (source.contains(u"UHScript:"))
        return v;
    // The fragment is dropped and only %20 and %26 are decoded: "Teil%20A.html#x" becomes "Teil
    // A.html".
    QString pfad = source.section(u'#', 0, 0);
    pfad.replace(u"%20"_s, u" "_s).replace(u"%26"_s, u"&"_s);
    // A relative path must stay inside the help folder.
    const QString basis = QFileInfo(Pfad()).canonicalFilePath();
    const QString datei = QFileInfo(QDir(Pfad()).filePath(pfad)).canonicalFilePath();
    // canonicalFilePath is empty for a missing file and resolves "..", so "../x.html" lands
    // outside the base and is refused.
    if (!ZipPackage::isSafeName(pfad) || datei.isEmpty() || !datei.startsWith(basis + u'/'))
        return v;
    v.ziel = Ziel::Seite;
    v.datei = datei;
    return v;
}
