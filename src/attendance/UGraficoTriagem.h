// "Grafico da Triagem": one vital sign of one patient over a period, as a
// list and as a chart drawn by the shell's chart window.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;
class TfrmGrafico;

// What both vital-sign charts share: the patient box and the two dates.
namespace GraficoSinais {
// The weekday of a date as the charts show it ("SEG", "TER", ...).
QString DiaAbreviado(const QDate& data);
// The date typed in the field; invalid for an empty field.
QDate DataDigitada(const QLineEdit* data);
// Leaving a date field: an empty one clears its weekday; a text that is not a
// date gives a message and keeps the focus (false).
bool SaidaData(QLineEdit* data, QLineEdit* dia);
// The date picker: on OK the date goes into the field.
bool EscolheData(QLineEdit* data, QLineEdit* dia, QWidget* dono);
// Name, birth date and age of the typed patient; false when none.
bool CarregaPaciente(QLineEdit* codigo, QLineEdit* nome, QLineEdit* nascimento, QLineEdit* idade);
// The patient search: the chosen code goes into the field.
bool PesquisaPaciente(QLineEdit* codigo);
// The patient box (code, search, name, birth date, age) and the period (each
// date with its weekday and picker), created in this order on the window.
void CriaPacientePeriodo(QWidget* dono, QLineEdit*& codPac, QToolButton*& pesqPac, QLineEdit*& nomePac,
                         QLineEdit*& nascimento, QLineEdit*& idade, QLineEdit*& dtInic, QLineEdit*& diaInic,
                         QToolButton*& pesqInic, QLineEdit*& dtTerm, QLineEdit*& diaTerm, QToolButton*& pesqTerm);
// The period a chart opens with: the 1800 days up to the server's today.
void PeriodoInicial(QLineEdit* dtInic, QLineEdit* diaInic, QLineEdit* dtTerm, QLineEdit* diaTerm);
} // namespace GraficoSinais

class TfrmGraficoTriagem : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmGraficoTriagem(QWidget* parent = nullptr);
    ~TfrmGraficoTriagem() override;

    QLineEdit* edtCodPac;
    QToolButton* spbtnPesqPac;
    QLineEdit* edtNomePac;
    QLineEdit* edtNascimento;
    QLineEdit* edtIdade;
    QLineEdit* edtDtInic;
    QLineEdit* edtDiaInic;
    QToolButton* spbtnPesqInic;
    QLineEdit* edtDtTerm;
    QLineEdit* edtDiaTerm;
    QToolButton* spbtnPesqTerm;
    QComboBox* cboxTriagem;
    QCheckBox* chkOrdenaData;
    QPushButton* btnPreparar;
    QPushButton* btnConsulta;
    QLabel* lblRegistros;
    QTableView* grdTriagem;
    QPushButton* btnFechar;
    TClientDataSet* cdsTriagem;
    TDataSetModel* dsTriagem;

    QString SQLGrafico;          // the query of the last preparation
    TfrmGrafico* Grafico = nullptr;   // the chart window opened last

    void FormShow(QObject* Sender) override;
    Q_INVOKABLE void edtCodPacExit();
    void spbtnPesqPacClick();
    bool edtDtInicExit();
    void spbtnPesqInicClick();
    bool edtDtTermExit();
    void spbtnPesqTermClick();
    void cboxTriagemClick();
    void btnPrepararClick();
    void btnConsultaClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    bool m_saindo = false;   // an exit handler is running
};
