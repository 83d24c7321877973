// "Resumo da Farmácia (Pacientes e Distribuicões)": the patients served most
// often, the medicines dispensed most often, the totals of the period and the
// dispensed quantities per medicine type and per unit of measure.
#pragma once

#include "USelRelEstoque.h"

class QCheckBox;
class QPushButton;

// One row of a list of the summary (a patient or a medicine).
struct TLinhaResumoFarmacia {
    QVariant Codigo;
    QString Nome;
    QString Complemento;     // the patient's neighbourhood, the medicine's unit
    QVariant Nascimento;
    QVariant Idade;
    qint64 Quantidade = 0;   // dispensings (patients) or dispensing lines (medicines)
    qint64 QtdMedic = 0;     // quantity dispensed (medicines)
};

class TFrmRelatorioResumoControleFarmacia : public TRelEstoque {
public:
    TFrmRelatorioResumoControleFarmacia();

    QVector<TLinhaResumoFarmacia> PacientesAtendidos;
    QVector<TLinhaResumoFarmacia> DistribMedicamentos;
    // Patient totals; null when the period has no more than the minimum.
    QVariant QtdPac, QtdDis;
    // Period totals.
    QVariant TotalDistribuicoes, TotalMedicamentos;
    // The text columns of the types and of the units, one line per row.
    QStringList TipoNome, TipoQuant, UnidCodigo, UnidNome, UnidDistrib, UnidMedic;
    qint64 TotalTipo = 0, TotalUnidDistrib = 0, TotalUnidMedic = 0;

    // Sorts both lists: by quantity then name, or by name then quantity,
    // both keys descending.
    void Ordena(bool porQuantidade);
    // A type row and a unit row as the text columns carry them.
    void AdicionaTipo(const QString& nome, qint64 quantidade);
    void AdicionaUnidade(const QString& codigo, const QString& nome, qint64 distribuicoes, qint64 medicamentos);

    // The rows of both lists as the layout's source; the boxes of the
    // summary are sized by their number of lines first.
    std::unique_ptr<TReportSource> Linhas();

    // Delphi-like "%w.ps": at most p characters, right-aligned on w.
    static QString Formata(const QString& valor, int largura, int precisao = -1);

private:
    TReportBand* m_resumo = nullptr;
    QVector<TReportItem*> m_colunas;   // the six text columns
    QVector<TReportItem*> m_rodape;    // "Total Geral :" and its three values
};

class TFrmResumoFarmacia : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TFrmResumoFarmacia(QWidget* parent = nullptr);

    TFiltroLista almoxarifado, paciente, medicamento, tipoMedicamento, municipio;
    QCheckBox* chkalmoxarifado;
    QLineEdit* EdtAlmoxarifado;
    QCheckBox* chkPaciente;
    QLineEdit* EdtPaciente;
    QCheckBox* chkMedicamento;
    QLineEdit* EdtMedicamento;
    QCheckBox* chkTipoMedicamento;
    QLineEdit* Edt_TpMedic;
    QCheckBox* chkMunic;
    QLineEdit* edtMunicipio;
    QToolButton* spbtnPesqMunic;
    QCheckBox* chkOrdem;
    QLineEdit* EditRegistros;
    QLineEdit* edtQtdAtend;
    QPushButton* btnImprime;
    QPushButton* bt_fechar;

    // The conditions of the queries: the period, patient and municipality
    // ones (all = false), or every one (all = true), on the aliases d
    // (DISTRIB), p (PACIENTES), d2 (DISTRIB2) and me (MEDIC).
    QString Condicoes(bool todas) const;
    QString SQLPacientes(int quantidade, int minimo) const;
    QString SQLMedicamentos(int quantidade) const;
    QString SQLTotais() const;
    QString SQLTotalPacientes(int minimo) const;
    QString SQLTipos() const;
    QString SQLUnidades() const;

    // The period check of this window (both dates, or none).
    bool ValidaDatas();
    void Imprime() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // "Qtd. a Imprimir." and "Qtd. de Distrib." as numbers; false after
    // the message.
    bool LeQuantidades(int& quantidade, int& minimo);
};
