// The tag notation of the companion's messages: fields, rows, the command
// text, and the encodings of dates, Booleans, numbers and category
// references. Pure text work: no database, no network.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

namespace SyncDirekt {

// The empty date on the wire.
inline constexpr QStringView LeeresDatum = u"1970-01-01 00:00:00 +0000";

// Appends "<tag>value</tag>" with the tag in lower case, the value unchanged.
void SchreibeZeile(QString &zeile, QStringView tag, QStringView wert);

// The value of the first field of that tag, found ignoring case; the empty
// text when the tag is missing or its closing tag does not follow it.
QString GetTeilInhalt(QStringView text, QStringView tag);

// The fields of one received row, indexed once so that each tag costs a
// lookup. Reads exactly as GetTeilInhalt does: the first opening tag and the
// first closing tag of a name decide.
class ZeilenFelder
{
public:
    explicit ZeilenFelder(QStringView zeile);
    QString wert(QStringView tag) const;
    // Whether the row holds the tag at all (an empty field counts).
    bool vorhanden(QStringView tag) const;

private:
    // The name in lower case: the name itself when it has no capitals (as
    // the companion writes them), else a lower-case copy kept in m_klein.
    QStringView klein(QStringView name);

    QStringView m_zeile;
    QList<QString> m_klein; // lower-case copies of names written with capitals
    QHash<QStringView, qsizetype> m_oeffnend; // lower-case name -> position after "<name>"
    QHash<QStringView, qsizetype> m_schliessend; // lower-case name -> position of "</name>"
};

// The tags a table's rows carry, in lower case, numbered in their order:
// a received row is indexed by number, without a hash insert per field.
class TagTabelle
{
public:
    explicit TagTabelle(QList<QStringView> tags);
    qsizetype size() const { return m_tags.size(); }
    // The number of a tag name as found on the wire, ignoring case as
    // ZeilenFelder does; -1 for a name not in the table. The companion sends
    // the fields in the order we send them, so `vermutet` is tried first.
    int nummer(QStringView name, int vermutet) const;

private:
    QStringList m_tags; // in lower case
    QHash<QStringView, int> m_nummern; // views into m_tags
};

// The fields of one received row by their number in a TagTabelle. Reads as
// ZeilenFelder does: the first opening tag and the first closing tag of a
// name decide; names not in the table are passed over.
class TabellenFelder
{
public:
    TabellenFelder(QStringView zeile, const TagTabelle &tags);
    // The value as a view into the row; a null view when the field is missing
    // or its closing tag does not follow it.
    QStringView ansicht(int nummer) const;
    QString wert(int nummer) const { return ansicht(nummer).toString(); }
    bool vorhanden(int nummer) const { return m_auf[nummer] >= 0; }

private:
    QStringView m_zeile;
    QVarLengthArray<qsizetype, 80> m_auf; // position after "<name>", or -1
    QVarLengthArray<qsizetype, 80> m_zu;  // position of "</name>", or -1
};

// Steps through a row list: each "<Zeile>" content in turn, until the first
// empty one. The rows are expected back to back from the start.
class ZeilenLeser
{
public:
    explicit ZeilenLeser(QStringView parameter) : m_rest(parameter) {}
    // The next row's content; false when there is none.
    bool naechste(QStringView &zeile);

private:
    QStringView m_rest;
};

// Splits "<Word>parameter</Word>" into the command word and its parameter.
// The parameter ends at the last closing tag, so white space after it does
// no harm; without a closing tag it is cut by the length of one.
void TeileParamter(QStringView befehl, QString &wort, QString &parameter);

// A date as 25 characters with " +0000"; an absent date or a year up to
// 1715 gives the empty date.
QString Date2SQLDate(const QDateTime &datum);
// The date of a wire text; the empty date and a text that is no date give
// the no-date value (1 January 1715).
QDateTime SQLDate2Date(QStringView text);

inline QString Boolean2Text(bool wert) { return wert ? QStringLiteral("1") : QStringLiteral("0"); }
inline bool Text2Boolean(QStringView text) { return text == u"1"; }

// A model's empty category reference travels as "-undefined-".
QString Kategorie2SQLKategorie(const QString &nummer);
QString SQLKategorie2Kategorie(const QString &text);

// The leading decimal number of a received text ("." as decimal point);
// 0 when there is none.
double LeseZahl(QStringView text);
// The same, its fraction dropped toward zero, held to the 32-bit range.
int LeseGanzzahl(QStringView text);

// Whether a change mark counts as set: present and its year after 1715.
bool MarkeGesetzt(const QDateTime &marke);
// Whether a picture mark lets its picture pass: present and its year not 1715.
bool BildMarkeGesetzt(const QDateTime &marke);

} // namespace SyncDirekt
