// "Relatório Recepção": the attendance records of a period, with or without
// their procedure lines, per unit and professional, in five layouts; and
// the chart of the attendances per day.
#pragma once

#include "URelCadastro.h"
#include "fCustomBase.h"

#include <QPointer>
#include <QVariantList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TfrmGrafico;

class TfrmSel_RecepcaoAtendim : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmSel_RecepcaoAtendim(QWidget* parent = nullptr);

    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    RelCadastro::TFiltroLista unid, profCons, profEnferm, faa, pac, munic, tipoAtend, carater;
    QCheckBox* chkIdade;
    QLineEdit* EdtIdadInic;
    QLineEdit* EdtIdadFim;
    QCheckBox* chkExerce;
    QComboBox* rgOrdena;        // Data, Unidade, Código
    QComboBox* rgTipoAtend;     // COM Procedim., SEM  Procedim., Todos Atendim.
    QComboBox* rgagrupar;       // Sem Agupamento, Prof.da Consulta, Prof.Enfermagem
    QComboBox* rgHorario;       // Todos Horários, Somente Plantão, Horário Normal
    QPushButton* btnImprime;
    QPushButton* btnGrafico;
    QPushButton* btnFechar;
    QPointer<TfrmGrafico> frmGrafico;   // the last chart opened

    enum { taCom, taSem, taTodos };
    enum { orData, orUnidade, orCodigo };

    // The period as bound values.
    QVariantList PeriodoSQL;

    void FormShow(QObject* Sender) override;
    void rgTipoAtendClick();
    void rgagruparClick();
    void chkIdadeClick();
    void btnImprimeClick();
    void btnGraficoClick();

    void ImprimeComProcedimentos();
    void ImprimeAgrupadoServidor();
    void ImprimeSemProcedimentos();
    void ImprimeTodosAgrupado();
    void ImprimeTodos();

    // The conditions of the filters: where the procedure lines are read
    // (the professional is the line's) or not (the FAA's doctor).
    QString MontaFiltros(bool comLinhas, QVariantList& params);

private:
    QString titulo(const QString& texto) const;
    QVariantList parametros(bool comLinhas, QString& filtro);
};
