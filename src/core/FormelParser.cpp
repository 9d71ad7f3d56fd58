// Tokenising and evaluating the formulas of money and number fields.
#include "FormelParser.h"

#include "FormatEinstellungen.h"
#include "Hilfsroutinen_Kern.h"
#include "Lokalisierung.h"
#include "StringUtils.h"
#include "ZahlLesen.h"

#include <QList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace FormelParser {

QString ResOperandFehlt()
{
    return Lokalisiert("FormelParser.ResOperandFehlt", u"No operand"_s);
}

QString ResDivisionNull()
{
    return Lokalisiert("FormelParser.ResDivisionNull", u"Division by 0"_s);
}

QString ResFehlendeSchliessendeKlammer()
{
    return Lokalisiert("FormelParser.ResFehlendeSchliessendeKlammer",
                       u"Closing parenthesis missed"_s);
}

QString ResFehlendeOeffnendeKlammer()
{
    return Lokalisiert("FormelParser.ResFehlendeOeffnendeKlammer",
                       u"Opening parenthesis missed"_s);
}

QString ResZahlZuGross()
{
    return Lokalisiert("FormelParser.ResZahlZuGross", u"Number too large"_s);
}

QString ResZuVieleKlammern()
{
    return Lokalisiert("FormelParser.ResZuVieleKlammern", u"Too many parentheses"_s);
}

namespace {

// The shared text "Error" that the editors put into a field whose formula failed.
QString ResFehler()
{
    return Lokalisiert("Resourcen.ResFehler", u"Error"_s);
}

// Deeper nesting than any typed formula needs ends in an error instead of
// exhausting the stack.
constexpr int groessteTiefe = 200;

enum class Art { Zahl, Plus, Minus, Mal, Durch, Auf, Zu, Vorzeichen };

struct Token {
    Art art;
    QString zahl;          // the digits of a number
    bool negativ = false;  // a sign: "-" rather than "+"
};

bool IstOperator(const Token &t)
{
    return t.art == Art::Plus || t.art == Art::Minus || t.art == Art::Mal || t.art == Art::Durch
           || t.art == Art::Vorzeichen;
}

bool IstZiffer(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.';
}

// Splits the formula into numbers (digits with at most one "."), operators
// and parentheses, in text order; every other character is dropped.
QList<Token> Zerlege(const QString &text)
{
    QList<Token> tokens;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (IstZiffer(c)) {
            qsizetype ende = i;
            bool punkt = false;
            while (ende < text.size() && IstZiffer(text[ende]) && !(text[ende] == u'.' && punkt)) {
                punkt = punkt || text[ende] == u'.';
                ++ende;
            }
            tokens.append({Art::Zahl, text.mid(i, ende - i)});
            i = ende;
            continue;
        }
        switch (c.unicode()) {
        case u'+': tokens.append({Art::Plus, {}}); break;
        case u'-': tokens.append({Art::Minus, {}}); break;
        case u'*': tokens.append({Art::Mal, {}}); break;
        case u'/': tokens.append({Art::Durch, {}}); break;
        case u'(': tokens.append({Art::Auf, {}}); break;
        case u')': tokens.append({Art::Zu, {}}); break;
        default: break; // letters and stray marks
        }
        ++i;
    }
    return tokens;
}

// The parenthesis message when "(" and ")" do not pair up, else empty.
QString KlammernCheck(const QList<Token> &tokens)
{
    int offen = 0;
    for (const Token &t : tokens) {
        if (t.art == Art::Auf)
            ++offen;
        else if (t.art == Art::Zu && --offen < 0)
            return ResFehlendeOeffnendeKlammer();
    }
    return offen > 0 ? ResFehlendeSchliessendeKlammer() : QString();
}

// Inserts what the user left out: "*" in "3(4+1)", "(2+3)4" and "(1)(2)";
// a "+" or "-" right after an operator becomes the sign of what follows;
// "0" between other operators and at an open end ("-5" is 0-5, "5*" is 5*0).
void FixLinks(QList<Token> &tokens)
{
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const Token &vorher = tokens[i - 1];
        const Art art = tokens[i].art;
        if ((art == Art::Zahl && vorher.art == Art::Zu)
            || (art == Art::Auf && !IstOperator(vorher) && vorher.art != Art::Auf))
            tokens.insert(i, {Art::Mal, {}});
    }
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        if (!IstOperator(tokens[i - 1]) || !IstOperator(tokens[i]))
            continue;
        if (tokens[i].art == Art::Plus || tokens[i].art == Art::Minus)
            tokens[i] = {Art::Vorzeichen, {}, tokens[i].art == Art::Minus};
        else
            tokens.insert(i, {Art::Zahl, u"0"_s});
    }
    if (!tokens.isEmpty() && IstOperator(tokens.first()))
        tokens.prepend({Art::Zahl, u"0"_s});
    if (!tokens.isEmpty() && IstOperator(tokens.last()))
        tokens.append({Art::Zahl, u"0"_s});
}

// Evaluates blocks of tokens; the first error set ends the evaluation.
class Auswertung
{
public:
    Auswertung(const QList<Token> &tokens, QString &fehler) : m_t(tokens), m_fehler(fehler) {}

    double Block(qsizetype erster, qsizetype letzter, int tiefe = 0);

private:
    bool Umschlossen(qsizetype erster, qsizetype letzter) const;
    double Wert(const Token &t);
    double Falte(qsizetype erster, qsizetype letzter, Art a, Art b, int tiefe);
    double Execute(double links, double rechts, Art op);

    const QList<Token> &m_t;
    QString &m_fehler;
};

// True when the block is one pair of parentheses around the rest.
bool Auswertung::Umschlossen(qsizetype erster, qsizetype letzter) const
{
    if (letzter <= erster || m_t[erster].art != Art::Auf || m_t[letzter].art != Art::Zu)
        return false;
    int offen = 0;
    for (qsizetype i = erster + 1; i < letzter; ++i) {
        if (m_t[i].art == Art::Auf)
            ++offen;
        else if (m_t[i].art == Art::Zu && --offen < 0)
            return false;
    }
    return true;
}

double Auswertung::Wert(const Token &t)
{
    if (t.art != Art::Zahl)
        return 0; // a lone parenthesis
    const std::optional<double> wert = ZahlLesen::Zahl(t.zahl);
    if (!wert)
        m_fehler = ResZahlZuGross();
    return wert.value_or(0.0);
}

double Auswertung::Block(qsizetype erster, qsizetype letzter, int tiefe)
{
    if (tiefe > groessteTiefe) {
        m_fehler = ResZuVieleKlammern();
        return 0;
    }
    while (Umschlossen(erster, letzter)) {
        ++erster;
        --letzter;
    }
    if (letzter < erster)
        return 0;
    if (erster == letzter)
        return Wert(m_t[erster]);
    // The operators outside all parentheses of the block: additive ones
    // split first, so "*" and "/" bind tighter.
    bool additiv = false;
    bool multiplikativ = false;
    int offen = 0;
    for (qsizetype i = erster; i <= letzter; ++i) {
        const Art art = m_t[i].art;
        offen += art == Art::Auf ? 1 : art == Art::Zu ? -1 : 0;
        if (offen == 0) {
            additiv = additiv || art == Art::Plus || art == Art::Minus;
            multiplikativ = multiplikativ || art == Art::Mal || art == Art::Durch;
        }
    }
    if (additiv)
        return Falte(erster, letzter, Art::Plus, Art::Minus, tiefe);
    if (multiplikativ)
        return Falte(erster, letzter, Art::Mal, Art::Durch, tiefe);
    if (m_t[erster].art != Art::Vorzeichen) {
        m_fehler = ResOperandFehlt();
        return 0;
    }
    // Signs bind to the operand behind them: "2*-3" is 2*(-3), "--3" is 3.
    bool negativ = false;
    for (; erster <= letzter && m_t[erster].art == Art::Vorzeichen; ++erster)
        negativ = negativ != m_t[erster].negativ;
    const double wert = Block(erster, letzter, tiefe + 1);
    return negativ ? -wert : wert;
}

// Applies the operators a and b that stand outside parentheses from left to
// right, so "7-2-1" is 4 and "8/2/2" is 2.
double Auswertung::Falte(qsizetype erster, qsizetype letzter, Art a, Art b, int tiefe)
{
    double ergebnis = 0;
    Art op = Art::Plus;
    bool erstes = true;
    qsizetype anfang = erster;
    int offen = 0;
    for (qsizetype i = erster; i <= letzter + 1; ++i) {
        const Art art = i <= letzter ? m_t[i].art : Art::Zahl;
        offen += art == Art::Auf ? 1 : art == Art::Zu ? -1 : 0;
        if (i <= letzter && !(offen == 0 && (art == a || art == b)))
            continue;
        const double wert = Block(anfang, i - 1, tiefe + 1);
        if (!m_fehler.isEmpty())
            return 0;
        ergebnis = erstes ? wert : Execute(ergebnis, wert, op);
        if (!m_fehler.isEmpty())
            return 0;
        erstes = false;
        op = art;
        anfang = i + 1;
    }
    return ergebnis;
}

double Auswertung::Execute(double links, double rechts, Art op)
{
    double ergebnis = 0;
    switch (op) {
    case Art::Mal: ergebnis = links * rechts; break;
    case Art::Plus: ergebnis = links + rechts; break;
    case Art::Minus: ergebnis = links - rechts; break;
    case Art::Durch:
        if (rechts == 0) {
            m_fehler = ResDivisionNull();
            return 0;
        }
        ergebnis = links / rechts;
        break;
    default: break;
    }
    if (!std::isfinite(ergebnis)) {
        m_fehler = ResZahlZuGross();
        return 0;
    }
    return ergebnis;
}

// Tokenises and evaluates; the error text is empty on success. When the
// parentheses do not pair up, the tokens are evaluated as they stand and an
// error of that evaluation replaces the parenthesis message.
double Rechne(const QString &formel, QString &fehler)
{
    QString text = formel;
    text.remove(u' ');
    const QString trenn = Formate().GetWaehrungTrenn();
    if (!trenn.isEmpty())
        text.replace(trenn, u"."_s);
    QList<Token> tokens = Zerlege(text);
    fehler = KlammernCheck(tokens);
    if (fehler.isEmpty())
        FixLinks(tokens);
    if (tokens.isEmpty())
        tokens.append({Art::Zahl, u"0"_s});
    QString auswertungsFehler;
    Auswertung auswertung(tokens, auswertungsFehler);
    const double wert = auswertung.Block(0, tokens.size() - 1);
    if (!auswertungsFehler.isEmpty())
        fehler = auswertungsFehler;
    return wert;
}

// A value fits a money amount when its minor units lie well inside 64 bits.
bool PasstInBetrag(double wert)
{
    const double einheiten = std::round(wert * double(Hilfsroutinen::Faktorisieren(
                                 std::clamp(Formate().GetWaehrungNachstellen(), 0, 18))));
    return std::isfinite(einheiten) && std::fabs(einheiten) < 9.2e18;
}

} // namespace

bool IsFormel(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'+' || c == u'*' || c == u'/' || (c == u'-' && i > 0))
            return true;
    }
    return false;
}

QString ParseFormelBetrag(const QString &text, QString &fehler)
{
    if (text.isEmpty())
        return {};
    if (text.contains(ResFehler(), Qt::CaseInsensitive))
        return ResFehler();
    const double wert = Rechne(text, fehler);
    if (fehler.isEmpty() && !PasstInBetrag(wert))
        fehler = ResZahlZuGross();
    return fehler.isEmpty() ? Ergebnis2Betrag(wert) : QString();
}

QString ParseFormelDouble(const QString &text, QString &fehler)
{
    if (text.isEmpty())
        return {};
    const double wert = Rechne(text, fehler);
    return fehler.isEmpty() ? StringUtils::Double2Text(wert, true) : QString();
}

QString Ergebnis2Betrag(double wert)
{
    if (!PasstInBetrag(wert))
        return {};
    const int n = std::clamp(Formate().GetWaehrungNachstellen(), 0, 18);
    const double einheiten = std::round(wert * double(Hilfsroutinen::Faktorisieren(n)));
    return StringUtils::Betrag2Text(qint64(einheiten), true, false);
}

} // namespace FormelParser
