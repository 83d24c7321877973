// A dataset grid model of the specialist centre's views whose window adds
// its own roles (a mark picture, a row colour) over the dataset's values.
#pragma once

#include "DataBinding.h"

#include <functional>

class TCMIModelo : public TDataSetModel {
public:
    using TDataSetModel::TDataSetModel;
    // Answers a role for (row, column) or an invalid QVariant to leave it
    // to the dataset's own value.
    std::function<QVariant(int, int, int)> Papel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (Papel && index.isValid()) {
            const QVariant v = Papel(index.row(), index.column(), role);
            if (v.isValid()) return v;
        }
        return TDataSetModel::data(index, role);
    }
};
