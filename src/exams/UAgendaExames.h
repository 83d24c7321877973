// Read-only views of the exam bookings: the week of a unit in one month
// (Tfrm_agenda_semana_ex), the patients of one type, place, unit and day
// (Tfrm_agenda_exa), and the bookings of one place in one month
// (TfrmConsultaLocal, printed as TQRConsultaLocal).
#pragma once

#include "fCustomBase.h"

#include "ReportModel.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QVector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

class Tfrm_agenda_exa : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_agenda_exa(QWidget* parent = nullptr);

    QLineEdit *edtData, *edtUnidade, *edtLocal, *edtTipo, *edtQuantidade;
    QTableWidget* grdLista;   // Ordem, Nome do Paciente, Hora, Data
    QPushButton* btnFechar;

    // The day's bookings of the type and place, by the codes of the cell
    // clicked in the week view; without codes, the first type and place of
    // the given names.
    void Mostrar(const QString& data, const QString& nomeUnidade, const QString& codUnidade, const QString& descTipo,
                 const QString& nomeLocal, qint64 codTipo = 0, qint64 codLocal = 0);
    void FormShow(QObject* Sender) override;
};

class Tfrm_agenda_semana_ex : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_agenda_semana_ex(QWidget* parent = nullptr);
    ~Tfrm_agenda_semana_ex() override;

    QLineEdit *mskMes, *edtUnidade, *edtNomeUnidade;
    QToolButton *spbtnPesqUnidade, *spbtnMesAnterior, *spbtnMesSeguinte;
    QPushButton *btnAnterior, *btnProxima, *btnConsulta, *btnFechar;
    QTableWidget* sgSemana;
    QPointer<Tfrm_agenda_exa> frmAgendaExa;   // the day view last opened

    QDate Cursor;              // the day after the last day shown
    bool PrimeiraSemana = false;

    void FormShow(QObject* Sender) override;
    void edtUnidadeExit();
    void mskMesExit();
    void spbtnPesqUnidadeClick();
    void btnAnteriorClick();
    void btnProximaClick();
    void btnConsultaClick();
    void LimpaGrade();
    // The dates shown in the first row, "" for a column outside the month.
    QStringList DatasDaSemana() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDate primeiroDia() const;
    void mostraSemana(const QDate& inicio);
    QDate m_inicio;   // the first day shown
};

class TQRConsultaLocal {
public:
    TQRConsultaLocal();
    TReport QuickRep1;
    QString Local, Competencia;
};

class TfrmConsultaLocal : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmConsultaLocal(QWidget* parent = nullptr);
    ~TfrmConsultaLocal() override;

    QComboBox* cbLocal;
    QStringList CodigosLocal;
    QLineEdit* mskCompetencia;
    QToolButton *spbtnMesAnterior, *spbtnMesSeguinte;
    QPushButton *btnConsulta, *btnImprimir, *btnFechar;
    QTableWidget* grdConsulta;   // Data, Solicitação, Paciente, Tipo de Exame

    void FormShow(QObject* Sender) override;
    bool Consulta();
    void btnImprimirClick();

private:
    bool valida(bool focaCompetencia);
    QVector<QVariantList> leExames();
    bool m_preenchendo = false;
};
