// The decoder-function editor: one decoder function of a model (the function
// as a default value, its number, a value and a styled note).
#pragma once

#include "subeditors/FeldEditor.h"

class FunktionBearbeiten : public FeldEditor
{
    Q_OBJECT
public:
    static FunktionBearbeiten *Instanz();
    static FunktionBearbeiten *Offen();

    static QString ResFensterTitel();
    static QString ResAendernTitel();
    static QString ResFunktionDP();
    static QString ResNummerDP();
    static QString ResWertDP();
    static const EditorArt Beschreibung;

private:
    friend class DatensatzEditor;
    FunktionBearbeiten();
};
