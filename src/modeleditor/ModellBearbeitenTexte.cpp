// The model editor's texts, each looked up for the running language.
#include "ModellBearbeitenTexte.h"

#include "core/Lokalisierung.h"

#define MQ_MB_TEXT(name, standard) \
    QString ModellBearbeitenTexte::name() { return Lokalisiert("ModellBearbeiten." #name, QStringLiteral(standard)); }
MQ_MODELLBEARBEITEN_TEXTE(MQ_MB_TEXT)
#undef MQ_MB_TEXT
