// Layouts of the patient listing report: simple or detailed records, with or
// without a grouping, with or without each patient's continuous medicines.
// One layout class per kind; each is created for one print and released.
#pragma once

#include "DataSet.h"
#include "Db.h"
#include "ReportEngine.h"

#include <QHash>
#include <QSet>
#include <QVector>
#include <QWidget>

#include <memory>

class Tfrm_rel_paciente : public QWidget {
    Q_OBJECT
public:
    Tfrm_rel_paciente(bool detalhado, bool agrupado, bool medicamentos, QWidget* parent);

    ~Tfrm_rel_paciente() override;

    TReport qrpRelatorio;
    TClientDataSet* sdsPaciente;   // its select; the rows stream from the statement into the report

    // Set by the selection window before Monta.
    bool ImprimeProfissao = false;
    QString Profissao;
    bool ImprimeIdade = false;
    bool ListaFalecidos = false;
    bool ListaDoadores = false;
    bool ComMedicamentos = false;
    bool FiltraPrograma = false;
    bool FiltraPaciente = false;
    QString CondicaoPrograma;   // the program list ("1,3-5")
    QString CondicaoPaciente;   // the patient list
    QString SqlPacientes;       // the report's select and its values
    QVariantList ParamsPacientes;
    int Quebra = 0;
    bool AvancaPagina = false;
    int Linha = 1;
    double TotalQuantidade = 0;

    // Lays the bands out for the flags set.
    void Monta();
    // Prepares the reading of the patients' medicines (the blocks, read as
    // the patients print) and reads the general list.
    void CarregaMedicamentos();
    QString Titulo() const;

    const bool Detalhado, Agrupado, Medicamentos;

private:
    void cabecalho();
    void linhaSimples(TReportBand& b);
    void blocoDetalhado(TReportBand& b, bool reduzido);
    void blocoMedicamentos(TReportSection& s);
    QString grupoCaption() const;

    QVector<QVariantList> receitas(qint64 paciente);

    // The prescriptions of every patient by code, read along as the codes
    // printed grow; for a patient printed after a greater code, those of the
    // next few hundred patients of the report's select (read again, in its
    // order), else the patient's own.
    std::unique_ptr<DbTransaction> m_trReceitas;
    std::unique_ptr<DbStatement> m_stTodas, m_stMestre, m_stLote, m_stReceitas;   // CODPA first
    QString m_sqlPaciente, m_sqlLote;
    bool m_todasAbertas = false, m_linhaPendente = false, m_mestreAberto = false, m_fimMestre = false;
    qint64 m_maiorLido = 0;
    bool m_algumLido = false;
    QHash<qint64, QVector<QVariantList>> m_lote;   // the prescriptions of the patients read ahead
    QSet<qint64> m_noLote;
    bool leLote();
    QStringList m_listaGeral;
};

#define MORVEXA_LAYOUT_PACIENTE(Classe)                 \
    class Classe : public Tfrm_rel_paciente {           \
        \
    public:                                             \
        explicit Classe(QWidget* parent = nullptr);     \
    };

MORVEXA_LAYOUT_PACIENTE(Tfrm_rel_paciente_simplificado)
MORVEXA_LAYOUT_PACIENTE(Tfrm_rel_paciente_simplificado2)
MORVEXA_LAYOUT_PACIENTE(Tfrm_rel_paciente_detalhado)
MORVEXA_LAYOUT_PACIENTE(Tfrm_rel_paciente_detalhado2)
MORVEXA_LAYOUT_PACIENTE(Tfrm_rel_paciente_simp_grup)
MORVEXA_LAYOUT_PACIENTE(Tfrm_rel_paciente_simp_grup2)
MORVEXA_LAYOUT_PACIENTE(Tfrm_rel_paciente_det_grup)
MORVEXA_LAYOUT_PACIENTE(Tfrm_rel_paciente_det_grup2)
