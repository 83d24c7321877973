// "Pesquisa Exames": finds booked exams of the last days by a criterion and
// gives the code of the one chosen.
#pragma once

#include "DataSet.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TDataSetModel;

class TfrmPesquisaExames : public QDialog {
    Q_OBJECT
public:
    enum TCriterio { crSolicitacao, crAgendamento, crServidor, crLocal, crTipo, crCodPaciente, crNomePaciente };

    explicit TfrmPesquisaExames(QWidget* parent = nullptr);

    TClientDataSet* cdsPesquisa;
    QRadioButton* rbCriterio[7];
    QLineEdit* edtDataIni;
    QLineEdit* edtDataFim;
    QLineEdit* edtFiltro;
    QPushButton* btnPesquisar;
    QTableView* grdPesquisa;
    QLabel* lblRegistros;
    QLabel* lblProfissional;
    QPushButton* btnSelecionar;
    QPushButton* btnFechar;
    QString Resultado;

    // Shows the window modally; the chosen AGENDA_EXAME code, empty for none.
    QString Pesquisa();
    void CriterioClick(int criterio);
    void btnPesquisarClick();
    void btnSelecionarClick();

    // Tests act on the shown window here instead of a user (it closes after).
    static inline std::function<void(TfrmPesquisaExames&)> AoExibir;

private:
    int criterio() const;
    TDataSetModel* m_modelo = nullptr;
};
