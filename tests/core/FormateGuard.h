// Pins the format settings for one test and removes them afterwards, so no
// test depends on the machine's locale or on another test.
#pragma once

#include "core/FormatEinstellungen.h"

struct FormateGuard {
    StandardFormate formate;
    FormateGuard() { SetzeFormatEinstellungen(&formate); }
    ~FormateGuard() { SetzeFormatEinstellungen(nullptr); }
    FormateGuard(const FormateGuard &) = delete;
    FormateGuard &operator=(const FormateGuard &) = delete;
};
