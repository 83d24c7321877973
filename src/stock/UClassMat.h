// Material classes: a tree of structured codes.
#pragma once

#include "UClassEstrut.h"

class TfrmClasseMater : public TfrmClassEstrut {
    Q_OBJECT
public:
    explicit TfrmClasseMater(QWidget* parent = nullptr);
};
