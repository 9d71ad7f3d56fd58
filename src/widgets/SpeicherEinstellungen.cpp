/*
 * Keeps every setting as text in a hash keyed by the lowercased key and a row number, so keys
 * match regardless of case. Each setting adds its own prefix ("Win", "Offen", "Wert", ...) to the
 * caller's key. Getters parse the stored text and fall back to fixed defaults when a row is
 * absent, and setters write text back in the same form.
 */
#include "SpeicherEinstellungen.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

int ZahlOderNull(const QStringList &fields, int i)
{
    // For example, fields "10", " x" give 10 and 0, and a field past the end gives 0.
    return fields.value(i).trimmed().toInt(); // missing or non-numeric: 0
}

} // namespace

bool SpeicherEinstellungen::Lese(const QString &feld, int nummer, QString &wert) const
{
    // Lowercased like in Schreibe, so "WinMain" and "winmain" find the same row.
    auto it = m_werte.constFind({feld.toLower(), nummer});
    if (it == m_werte.cend())
        return false;
    wert = *it;
    return true;
}

void SpeicherEinstellungen::Schreibe(const QString &feld, int nummer, const QString &wert)
{
    m_werte.insert({feld.toLower(), nummer}, wert);
}

bool SpeicherEinstellungen::GetFensterInfo(const QString &key, int &left, int &top, int &width, int &height)
{
    QString text;
    if (!Lese(u"Win"_s + key, 1, text))
        return false;
    // For example, "10,20,300" gives left 10, top 20, width 300 and height 0.
    const QStringList fields = text.split(u',');
    left = ZahlOderNull(fields, 0);
    top = ZahlOderNull(fields, 1);
    width = ZahlOderNull(fields, 2);
    height = ZahlOderNull(fields, 3);
    return true;
}

void SpeicherEinstellungen::SetFensterInfo(const QString &key, int left, int top, int width, int height)
{
    Schreibe(u"Win"_s + key, 1, u"%1,%2,%3,%4"_s.arg(left).arg(top).arg(width).arg(height));
}

void SpeicherEinstellungen::SetOffen(const QString &key)
{
    Schreibe(u"Offen"_s + key, 1, u"1"_s);
}

void SpeicherEinstellungen::ResetOffen(const QString &key)
{
    Schreibe(u"Offen"_s + key, 1, u"0"_s);
}

bool SpeicherEinstellungen::IstOffen(const QString &key)
{
    QString text;
    // Only a stored "1" counts as open; a missing row is false.
    return Lese(u"Offen"_s + key, 1, text) && text == u"1"_s;
}

bool SpeicherEinstellungen::GetFensterWert(const QString &key, int index, QString &text)
{
    // Cleared first, so a miss leaves the caller with an empty text.
    text.clear();
    return Lese(u"Wert"_s + key, index, text);
}

void SpeicherEinstellungen::SetFensterWert(const QString &key, int index, const QString &text)
{
    Schreibe(u"Wert"_s + key, index, text);
}

void SpeicherEinstellungen::GetHilfePositionen(int &width, int &height, int &top, int &left)
{
    int *outputs[] = {&width, &height, &top, &left};
    // Rows 1 to 4 hold width, height, top and left; each missing row takes its own default.
    const int defaults[] = {600, 350, 80, 50};
    for (int i = 0; i < 4; ++i) {
        QString text;
        *outputs[i] = Lese(u"UHelpFenster"_s, i + 1, text) ? text.toInt() : defaults[i];
    }
}

void SpeicherEinstellungen::SetHilfePositionen(int width, int height, int top, int left)
{
    const int values[] = {width, height, top, left};
    for (int i = 0; i < 4; ++i)
        Schreibe(u"UHelpFenster"_s, i + 1, QString::number(values[i]));
}

bool SpeicherEinstellungen::GetListHintergrund()
{
    QString text;
    // True when never stored; any stored text other than "1" is false.
    return !Lese(u"ListHintergrund"_s, 1, text) || text == u"1"_s;
}

QColor SpeicherEinstellungen::GetListFarbe()
{
    QString text;
    if (!Lese(u"ListFarbe"_s, 1, text))
        return QColor(237, 243, 254);
    const QStringList fields = text.split(u',');
    return QColor(ZahlOderNull(fields, 0), ZahlOderNull(fields, 1), ZahlOderNull(fields, 2));
}

QString SpeicherEinstellungen::GetExportTrennZeichen()
{
    QString text;
    // The read result is ignored: a missing row leaves the text empty, toInt gives 0 and the
    // default ';' follows.
    Lese(u"ExportTrennZeichen"_s, 1, text);
    switch (text.toInt()) {
    case 1: return u","_s;
    case 2: return u"\t"_s;
    case 3: return u" "_s;
    default: return u";"_s;
    }
}
