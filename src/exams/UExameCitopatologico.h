// "Requisição de Exame Citopatológico - Colo de Útero": the two-sided paper
// that goes with a cervical sample to the laboratory; the front names the
// unit and the woman and carries the questionnaire, the back names the
// laboratory and carries its result section. Nothing is stored.
#pragma once

#include "ReportModel.h"
#include "fCustomBase.h"

#include <QVariantList>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TReportDocument;

class TFrmRelExameCitopatologico {
public:
    TFrmRelExameCitopatologico();

    TReport QuickRep1;   // front
    TReport QuickRep2;   // back
    // The patient row (sdsImpressao), the laboratory row and the unit row by field name.
    QVariantMap sdsImpressao, sdsLaboratorio, sdsUnidade;
    int CodLaboratorio = 0;
    bool ImprimeObservacao = false;
    QString Municipio, UF, OrgaoEmissor, Escolaridade;

    std::shared_ptr<TReportDocument> Frente();
    std::shared_ptr<TReportDocument> Verso();

    // "123.456.789-01" of 11 digits; "12.345.678/0001-90" of 14.
    static QString FormataCPF(const QString& cpf);
    static QString FormataCNPJ(const QString& cnpj);
    // The printed value, or the line of underscores when it is empty.
    static QString OuLinha(const QString& valor, int tamanho);

private:
    void QuickRep1BeforePrint();
    void QuickRep2BeforePrint();
};

class TFrmExameCitopatologico : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TFrmExameCitopatologico(QWidget* parent = nullptr);
    ~TFrmExameCitopatologico() override;

    QLineEdit *EdtUnidade, *EdtNomeUnidade, *EdtPaciente, *EdtNomePaciente, *EdtLaboratorio, *EdtNomeLaboratorio;
    QToolButton *spbtnPesqUnid, *spbtnCriaUnid, *spbtnPesqPac, *spbtnCriaPac, *spbtnPesqLab, *spbtnCriaLab;
    QCheckBox *chkboxImpressao, *chkboxObservacao;
    QPushButton *BtnImprimir, *btnFechar;

    // The local setting holding the company number whose installation
    // prints the patient's observations by default.
    static const char* const kChaveCnpjObservacoes;

    void FormShow(QObject* Sender) override;
    void EdtUnidadeExit();
    void EdtPacienteExit();
    void EdtLaboratorioExit();
    void spbtnPesqUnidClick();
    void spbtnPesqPacClick();
    void spbtnPesqLabClick();
    void BtnImprimirClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
