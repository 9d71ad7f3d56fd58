// The train editor: one place of a model in a train (the train as a default
// value, the car number, a title and a styled note).
#pragma once

#include "subeditors/FeldEditor.h"

class ZugBearbeiten : public FeldEditor
{
    Q_OBJECT
public:
    static ZugBearbeiten *Instanz();
    static ZugBearbeiten *Offen();

    static QString ResFensterTitel();
    static QString ResAendernTitel();
    static const EditorArt Beschreibung;

private:
    friend class DatensatzEditor;
    ZugBearbeiten();
};
