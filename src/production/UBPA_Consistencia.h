// "Inconsistências do BPA": the production lines of a competence as the BPA
// files would take them, and the findings of the monthly closing's check of
// the individual lines, with their printed list.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QHash>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataSetModel;

class TfrmBPA_Consistencia : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmBPA_Consistencia(QWidget* parent = nullptr);

    QTableView* dbgrdInconsistencias;
    QLineEdit* edtQuantidade;     // "Quantidade.:"
    QLineEdit* dbedtNomePac;      // "Paciente.:"
    QLineEdit* dbedtPac;          // "Cód.Pac.:"
    QLineEdit* dbedtNasc;         // "Dt.Nasc.:"
    QLineEdit* dbedtNomeFunc;     // "Servidor.:"
    QLineEdit* dbedtFunc;         // "Cód.Serv:"
    QLineEdit* dbedtDescricao;    // the CBO's description
    QLineEdit* dbedtNomeProc;     // the procedure's name
    QLineEdit* dbedtData;
    QLabel* lblReferencia;        // "FAA.:", "Agendam.:" or "Origem:"
    QLineEdit* edtReferencia;
    QLineEdit* dbedtOrigem;       // "Origem Proced.:"
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    TClientDataSet* cdsIndividual;    // individual lines of the competence
    TClientDataSet* cdsConsolidado;   // consolidated lines of the competence
    TClientDataSet* cdsLinhasBPA;     // both, as the check walks them
    TClientDataSet* cdsInconsistencias;

    QString Competencia;              // yyyymm
    int Quantidade = 0;

    void AbreIndividual();
    void AbreConsolidado();
    // Empties the lines (unless told to keep them) and loads both queries.
    void CarregaLinhasBPA(bool esvazia = true);
    // The individual lines of the competence read from the query's cursor in
    // slices of at most `lote`: each slice replaces the lines of cdsLinhasBPA
    // and `cada` runs on it before the next is read, so a month of any size
    // is walked in the memory of one slice. Returns the lines read.
    int PercorreIndividual(int lote, const std::function<void()>& cada);
    void AdicionaInconsistencia(const QString& Mensagem, const QString& NomePac, const QString& Nasc);
    void MostraOrigem();
    void LimpaInconsistencias();
    void btnImprimirClick();

private:
    QString flagIndividualizado() const;
    TDataSetModel* m_modelo = nullptr;
    QHash<QString, QString> m_nomes;
};
