#include "ExportDatei.h"

#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "db/BildSpeicher.h"

#include <QDir>
#include <QImage>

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

TextAusgabe::TextAusgabe(const QString &pfad)
    : m_datei(pfad)
{
    m_ok = m_datei.open(QIODevice::WriteOnly);
    if (!m_ok)
        m_fehler = m_datei.errorString();
    m_puffer.reserve(PufferGroesse);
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
    m_puffer += bytes;
    if (m_puffer.size() >= PufferGroesse)
        Leere();
}

void TextAusgabe::Leere()
{
    if (m_ok && !m_puffer.isEmpty() && m_datei.write(m_puffer) != m_puffer.size()) {
        m_ok = false;
        m_fehler = m_datei.errorString();
    }
    m_puffer.truncate(0);
}

bool TextAusgabe::Schliesse()
{
    Leere();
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

bool SchreibeBytes(const QString &ordner, const QString &name, const QByteArray &bytes, QString *fehler)
{
    TextAusgabe datei(QDir(ordner).filePath(name));
    datei.SchreibeBytes(bytes);
    if (datei.Schliesse())
        return true;
    if (fehler)
        *fehler = SchreibFehler(datei.Pfad(), datei.Fehler());
    return false;
}

bool SchreibeJpeg(const QString &ordner, const QString &name, const QImage &bild, QString *fehler)
{
    const QByteArray jpeg = Hilfsroutinen::KodiereBild(bild, "JPEG");
    if (jpeg.isEmpty()) {
        if (fehler)
            *fehler = SchreibFehler(QDir(ordner).filePath(name), QString());
        return false;
    }
    return SchreibeBytes(ordner, name, jpeg, fehler);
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
