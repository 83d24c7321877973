// Standard searches of the address blocks (municipality, neighbourhood,
// street, place of consultation) and the opening of their registers, from
// the "spbtnPesq..." and "spbtnCria..." buttons beside a code edit.
#pragma once

#include <QString>

class QCheckBox;
class QLineEdit;

class TPesq_Monta {
public:
    TPesq_Monta() = delete;

    // A kind's name is also the registered name of its register window.
    enum TFormulario { frmMunicipio, frmBairro, frmLogradouro, frmCentralLocal };

    // "spbtnCria..." opens the register of that kind; "spbtnPesq..." (with
    // no check box, or a checked one) runs its search: with a checked box
    // the chosen code is appended to the edit, without one the caller reads
    // the chosen key of the lookup itself.
    static void Pesquisa(const QString& tipo, const QString& nomeBotao, bool maiusculas, QLineEdit* edit,
                         QCheckBox* check);
    // The kind's value, -1 when unknown.
    static int IndiceFormulario(const QString& tipo);

    static void PesquisaMunicipio();
    static void PesquisaBairro();
    static void PesquisaLogradouro();
    static void PesquisaCentralLocal();
};
