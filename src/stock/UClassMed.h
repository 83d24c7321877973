// Medicine classes: a tree of structured codes.
#pragma once

#include "UClassEstrut.h"

class TfrmClasseMedicam : public TfrmClassEstrut {
    Q_OBJECT
public:
    explicit TfrmClasseMedicam(QWidget* parent = nullptr);
};
