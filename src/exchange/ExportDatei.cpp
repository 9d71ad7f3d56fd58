#include "ExportDatei.h"

#include "OrdnerSchreiber.h"

#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "db/BildSpeicher.h"

#include <QDir>
#include <QImage>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Writes in blocks of this size: fewer system calls for files of many lines.
constexpr qsizetype PufferGroesse = 256 * 1024;

bool Erlaubt(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

} // namespace

TextAusgabe::TextAusgabe(const QString &pfad, Sichern sichern)
    : m_pfad(pfad)
    , m_sichern(sichern)
    , m_datei(pfad)
{
    if (sichern == Sichern::Sofort) {
        m_ok = m_datei.open(QIODevice::WriteOnly);
        if (!m_ok)
            m_fehler = m_datei.errorString();
    } else {
        m_ok = OeffneDirekt();
    }
}

TextAusgabe::TextAusgabe(const QString &pfad, OrdnerSchreiber &schreiber)
    : m_pfad(pfad)
    , m_sichern(Sichern::MitOrdner)
    , m_schreiber(&schreiber)
    , m_ok(true)
{
}

TextAusgabe::~TextAusgabe()
{
    // A file never put in place goes (QSaveFile discards its own).
    if (m_fd >= 0)
        Verwirf();
}

namespace {

int OeffneNeu(const QString &pfad)
{
    int fd;
    do
        fd = ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

bool TextAusgabe::OeffneDirekt()
{
    // The usual case, a new site: the file is created under its own name.
    m_fd = OeffneNeu(m_pfad);
    if (m_fd >= 0)
        return true;
    if (errno != EEXIST) {
        m_fehler = qt_error_string(errno);
        return false;
    }
    return OeffneTeil();
}

bool TextAusgabe::OeffneTeil()
{
    // A name of our own that no file has yet (the open fails on an existing
    // one), so neither another export nor a file of that name is touched.
    for (int versuch = 0; versuch < 8; ++versuch) {
        m_teil = m_pfad + u".teil"_s + QString::number(QRandomGenerator::global()->generate(), 36);
        m_fd = OeffneNeu(m_teil);
        if (m_fd >= 0)
            return true;
        if (errno != EEXIST)
            break; // not a clash of names: the folder refuses
    }
    m_fehler = qt_error_string(errno);
    m_teil.clear();
    return false;
}

bool TextAusgabe::SchreibeDirekt(const char *daten, qsizetype laenge)
{
    while (laenge > 0) {
        const ssize_t geschrieben = ::write(m_fd, daten, size_t(laenge));
        if (geschrieben < 0 && errno == EINTR)
            continue;
        if (geschrieben <= 0) {
            m_fehler = qt_error_string(geschrieben < 0 ? errno : ENOSPC);
            return false;
        }
        daten += geschrieben;
        laenge -= geschrieben;
    }
    return true;
}

void TextAusgabe::Verwirf()
{
    ::close(m_fd);
    m_fd = -1;
    // Only what this object created goes: the new target, or the file beside an old one.
    ::unlink(QFile::encodeName(m_teil.isEmpty() ? m_pfad : m_teil).constData());
}

bool TextAusgabe::SchliesseDirekt()
{
    if (m_fd < 0)
        return false;
    if (!m_ok) {
        Verwirf();
        return false;
    }
    const QByteArray teil = QFile::encodeName(m_teil);
    // A failing close can report a failed write (a full disk on a network share).
    if (::close(m_fd) != 0 && errno != EINTR) {
        m_fehler = qt_error_string(errno);
        m_ok = false;
    }
    m_fd = -1;
    // rename(2) replaces the target in one step: a reader sees the old file or the whole new one.
    if (m_ok && !teil.isEmpty() && std::rename(teil.constData(), QFile::encodeName(m_pfad).constData()) != 0) {
        m_fehler = qt_error_string(errno);
        m_ok = false;
    }
    if (!m_ok)
        ::unlink(teil.isEmpty() ? QFile::encodeName(m_pfad).constData() : teil.constData());
    return m_ok;
}

void TextAusgabe::Schreibe(QStringView text)
{
    if (!m_ok)
        return;
    // Encoded straight into the buffer.
    const qsizetype bisher = m_puffer.size();
    m_puffer.resize(bisher + m_utf8.requiredSpace(text.size()));
    char *const ende = m_utf8.appendToBuffer(m_puffer.data() + bisher, text);
    m_puffer.truncate(ende - m_puffer.constData());
    if (m_puffer.size() >= PufferGroesse)
        Leere();
}

void TextAusgabe::Zeile(QStringView text)
{
    Schreibe(text);
    if (m_ok)
        m_puffer += '\n';
}

void TextAusgabe::SchreibeBytes(const QByteArray &bytes)
{
    if (!m_ok)
        return;
    // A block as large as the buffer goes to the file as it is, not copied first.
    if (!m_schreiber && m_puffer.isEmpty() && bytes.size() >= PufferGroesse) {
        Uebergib(bytes);
        return;
    }
    m_puffer += bytes;
    if (m_puffer.size() >= PufferGroesse)
        Leere();
}

void TextAusgabe::Leere()
{
    if (m_schreiber)
        return; // the whole text goes to the writer
    if (m_ok && !m_puffer.isEmpty())
        Uebergib(m_puffer);
    m_puffer.truncate(0);
}

void TextAusgabe::Uebergib(QByteArrayView bytes)
{
    if (m_sichern == Sichern::MitOrdner) {
        m_ok = SchreibeDirekt(bytes.data(), bytes.size());
    } else if (m_datei.write(bytes.data(), bytes.size()) != bytes.size()) {
        m_ok = false;
        m_fehler = m_datei.errorString();
    }
}

bool TextAusgabe::Schliesse()
{
    if (m_schreiber)
        return m_ok = m_schreiber->Schreibe(m_pfad, std::exchange(m_puffer, {}));
    Leere();
    if (m_sichern == Sichern::MitOrdner)
        return SchliesseDirekt();
    if (!m_ok) {
        m_datei.cancelWriting();
        return false;
    }
    if (!m_datei.commit()) {
        m_ok = false;
        m_fehler = m_datei.errorString();
    }
    return m_ok;
}

namespace ExportDatei {

QString SichereId(const QString &id)
{
    if (id == "."_L1 || id == ".."_L1)
        return QString(id).replace(u'.', u"%2E"_s);
    QString name;
    const QByteArray utf8 = id.toUtf8();
    for (const char c : utf8) {
        if (Erlaubt(c))
            name += QLatin1Char(c);
        else
            name += u'%' + QString::number(uchar(c), 16).toUpper().rightJustified(2, u'0');
    }
    return name;
}

QString Name(const QString &stamm, const QString &id, const QString &endung)
{
    QString sicher = stamm;
    sicher.replace(u'%', u"%25"_s).replace(u'/', u"%2F"_s).remove(QChar(0));
    return sicher + SichereId(id) + endung;
}

bool SchreibeBytes(const QString &ordner, const QString &name, const QByteArray &bytes, QString *fehler,
                   Sichern sichern)
{
    TextAusgabe datei(QDir(ordner).filePath(name), sichern);
    datei.SchreibeBytes(bytes);
    if (datei.Schliesse())
        return true;
    if (fehler)
        *fehler = SchreibFehler(datei.Pfad(), datei.Fehler());
    return false;
}

bool SchreibeJpeg(const QString &ordner, const QString &name, const QImage &bild, QString *fehler, Sichern sichern)
{
    const QByteArray jpeg = Hilfsroutinen::KodiereBild(bild, "JPEG");
    if (jpeg.isEmpty()) {
        if (fehler)
            *fehler = SchreibFehler(QDir(ordner).filePath(name), QString());
        return false;
    }
    return SchreibeBytes(ordner, name, jpeg, fehler, sichern);
}

bool SichereOrdner(const QString &ordner, QString *fehler)
{
    // One sync of the folder's file system brings every file written into it to the disk.
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::syncfs(fd) == 0;
    const int grund = errno;
    if (fd >= 0)
        ::close(fd);
    if (!ok && fehler)
        *fehler = SchreibFehler(ordner, qt_error_string(grund));
    return ok;
}

QString Referenziert(const QString &text, QStringView zeilenEnde)
{
    QString aus;
    aus.reserve(text.size() + 8);
    const auto referenz = [&aus](char32_t code) {
        aus += u"&#"_s;
        aus += QString::number(code);
        aus += u';';
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 32 && c < 127) {
            if (c == u'&' || c == u'<' || c == u'>')
                referenz(c);
            else
                aus += QChar(c);
        } else if (zeilenEnde.isNull() && (c == u'\t' || c == u'\r' || c == u'\n')) {
            referenz(c);
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            aus += zeilenEnde;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            // One reference for the whole character: one per half is no character at all.
            referenz(QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
        } else if (c > 159 && !QChar::isSurrogate(c) && c != 0xFFFE && c != 0xFFFF) {
            referenz(c);
        }
        // Control characters, lone surrogates and the two non-characters
        // stand for nothing a reader can show, and are dropped.
    }
    return aus;
}

QString ResSchreibFehler()
{
    return Lokalisiert("Export.ResSchreibFehler", u"The file ^1 cannot be written.\n\n^2"_s);
}

QString SchreibFehler(const QString &pfad, const QString &grund)
{
    return StringUtils::ErsetzeText(ResSchreibFehler(), QDir::toNativeSeparators(pfad), grund);
}

} // namespace ExportDatei

QString NamensRegister::Frei(const QString &name)
{
    QString frei = name;
    const qsizetype punkt = name.lastIndexOf(u'.');
    const QString stamm = punkt < 0 ? name : name.left(punkt);
    const QString endung = punkt < 0 ? QString() : name.mid(punkt);
    for (int n = 2; m_vergeben.contains(frei); ++n)
        frei = stamm + u'_' + QString::number(n) + endung;
    m_vergeben.insert(frei);
    return frei;
}
