// Physical locations where medicines and materials are shelved: a tree of structured codes.
#pragma once

#include "UClassEstrut.h"

class TfrmLocalFisico : public TfrmClassEstrut {
    Q_OBJECT
public:
    explicit TfrmLocalFisico(QWidget* parent = nullptr);
};
