// "Relatório de Exames Agendados": the exam bookings of a period in four
// views: counts and values per unit, place and type ("Competência"), the
// booked patients ("Solicitação"), the places' use against what is reserved
// ("Sintético") and the counts per patient ("Paciente"); with their layouts.
#pragma once

#include "fCustomBase.h"
#include "fCustomRel.h"

#include <QMap>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;

// Keys of a code list edit: F2 runs its search, only digits, comma, hyphen
// and the editing keys reach it; true when the key was taken.
bool TeclaListaExame(QObject* watched, QEvent* event, const std::function<void(QLineEdit*)>& pesquisa);

// What a unit reserved at a place over the months of the period.
struct TReservaExame {
    QMap<QPair<int, int>, double> Quantidade;   // (unit, place) -> sum of TIPOXLOCAL.QUANTIDADE
    QMap<QPair<int, int>, double> Valor;        // (unit, place) -> sum of VALOREX1.VALOR
};

class TqrRelMarcExames : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TqrRelMarcExames(QWidget* parent = nullptr);
    TReportGroup* GrupoUnidade;
    TReservaExame Reserva;
};

class Tfrm_rel_exame : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_rel_exame(QWidget* parent = nullptr);
    TReportGroup* Grupo;
    TReportGroup* GrupoProfissional;
};

class TqrRelMarcExamesSin : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TqrRelMarcExamesSin(QWidget* parent = nullptr);
    TReservaExame Reserva;
};

class TqrRelMarcExamesPac : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TqrRelMarcExamesPac(QWidget* parent = nullptr);
    TReportGroup* GrupoUnidade;
};

class Tfrm_relatorio_exame : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_exame(QWidget* parent = nullptr);

    QDateEdit *edtDataInicial, *edtDataFinal;
    QCheckBox *chkUnidade, *chkExame, *chkLocal;
    QLineEdit *edtUnidade, *edtExame, *edtLocal;
    QToolButton *spbtnPesqUnid, *spbtnPesqExame, *spbtnPesqLocal;
    QCheckBox *chkAvPagina, *chkContabil, *chkTotalProfiss;
    QButtonGroup *rgOrdenar, *rgQuebrar, *rgTipoRelat, *rgFiltrarData;
    QPushButton *btnImprime, *btnFechar;

    void FormShow(QObject* Sender) override;
    void btnImprimeClick();
    // The statement of the chosen type with its values.
    QString MontaSQL(QVariantList& params) const;
    // The competences "mm/yyyy" of every month the period touches.
    QStringList Competencias() const;
    TReservaExame LeReserva() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString filtro(QVariantList& params) const;
    void pesquisa(QCheckBox* c, QLineEdit* e, const QString& titulo, const QString& coluna, const QString& sql);
};
