// "Pesquisa": finds a stored booking request by patient, professional,
// speciality, unit and booking days, and answers its request code of the
// kind the booking window asks for.
#pragma once

#include "fCustomBase.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmPesquisaAgenda : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmPesquisaAgenda(QWidget* parent = nullptr);

    // tipo 0: requests per patient, 1: per date. The chosen request's code,
    // -1 when the window closed without a choice.
    static qint64 PesquisaSolicitacao(int tipo, QWidget* dono);
    // Tests: runs once the window is shown, in place of its modal loop; a
    // window still open when it returns counts as closed without a choice.
    static inline std::function<void(TfrmPesquisaAgenda&)> AoExibir;

    int Tipo = 0;
    QLineEdit *edtPaciente, *edtDataIni, *edtDataFim, *edtProfissional, *edtUnidade;
    QComboBox* cmbEspecialidade;
    QPushButton *btnConsulta, *btnOK, *btnCancelar;
    QTableWidget* grdResultado;

    void CarregaEspecialidades();
    void btnConsultaClick();
    void Escolhe();              // OK with the current row
    qint64 Escolhido() const { return m_escolhido; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<qint64> m_codigos;
    qint64 m_escolhido = -1;
};
