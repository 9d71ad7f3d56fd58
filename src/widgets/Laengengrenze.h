// A cap on what the user types into a text field. Unlike a maximum length it
// never cuts a text set by code: a longer stored text is shown whole and may
// be shortened, never lengthened.
#pragma once

#include <QValidator>

#include <algorithm>

class Laengengrenze : public QValidator
{
public:
    Laengengrenze(int laenge, QObject *parent) : QValidator(parent), m_laenge(laenge), m_erlaubt(laenge) {}
    State validate(QString &input, int &) const override { return input.size() <= m_erlaubt ? Acceptable : Invalid; }
    // A loaded text of this length stays editable as it is.
    void Geladen(qsizetype laenge) { m_erlaubt = std::max<qsizetype>(m_laenge, laenge); }
    int Laenge() const { return m_laenge; }

private:
    int m_laenge;
    qsizetype m_erlaubt;
};
