// "Relatório de Historico do Paciente": the sections of a patient's history
// that the user ticks, each with its total, under the register data.
#pragma once

#include "fCustomBase.h"
#include "fCustomRel.h"

#include <QHash>
#include <QSet>

#include <memory>

class QCheckBox;
class QPushButton;

// The layout: the patient's row is the master; every section is a
// sub-detail with its header, rows and footer with the total.
class TqrHistoricoPaciente : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TqrHistoricoPaciente(QWidget* parent = nullptr);

    // One section: its dataset and its bands (header, detail, footer).
    struct TSecao {
        TClientDataSet* ds = nullptr;
        TReportSection* secao = nullptr;
        void Habilita(bool ligado);
    };
    TSecao secDistribuicao, secConsultas, secAgendConsultas, secAgendExames, secTransportes, secBeneficios,
        secVacinas, secProgramas, secAlergias, secDoencas, secContinuo, secCentral;
    TReportSection* secProcedimentos = nullptr;
    TClientDataSet* cdsProcedimentos;

    // The procedures of the FAAs (by FAA code), read once for the consultations.
    QHash<qint64, QVector<QVariantList>> Procedimentos;
    QStringList CamposProcedimentos;

    void QuickRepBeforePrint();
    void QuickRepAfterPrint();
    // Groups the procedure rows by FAA.
    void CarregaProcedimentos();

    static QString TextoMotivo(const QVariant& motivo);
    static QString TextoDose(const QVariant& tipo);

private:
    TSecao secao(const char* nomeDs, const QString& titulo, const QStringList& colunas, const QList<qreal>& posicoes,
                 const QString& total);
};

class TfrmRelHistoricoPaciente : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmRelHistoricoPaciente(QWidget* parent = nullptr);
    ~TfrmRelHistoricoPaciente() override;

    QCheckBox *chkDadosPessoais, *chkRetirada, *chkConsultas, *chkAgendConsultas, *chkAgendExames, *chkTransportes,
        *chkBeneficios, *chkVacinas, *chkProgramas, *chkAlergias, *chkDoencas, *chkUsoContinuo, *chkCentral;
    QPushButton* btnImprime;
    QPushButton* btnTodos;
    QPushButton* btnDesmarca;
    QPushButton* btnFechar;

    qint64 CodigoPaciente = -1;
    QString DataInicio;
    bool Carregado = false;
    std::unique_ptr<TqrHistoricoPaciente> qrHistorico;

    // Sections the blocked menu items do not let the user see: unticked and disabled.
    void DesabilitaSecoes(const QSet<QString>& bloqueados);
    void MarcaTodos(bool marcado);
    void AbreConsultaRelatorio(TClientDataSet* ds, const QString& sql, const QVariantList& parametros);

    void btnImprimeClick();
    void btnTodosClick() { MarcaTodos(true); }
    void btnDesmarcaClick() { MarcaTodos(false); }
    void btnFecharClick();

private:
    QList<QCheckBox*> caixas() const;
};
