// "Relatório da Média de Espera": for each outside place and speciality the
// mean number of days between the referral and the appointment obtained,
// per place with its "Média Geral", written as years, months and days.
#pragma once

#include "fCustomBase.h"

#include "ReportModel.h"

#include <QVariantList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// Layout (A4 portrait): group per place name, one line per speciality.
class TqrCentralMediaEspera {
public:
    TqrCentralMediaEspera();
    TReport QuickRep1;
    TReportItem* qrlTitulo;
    TReportBand* GroupHeaderLocal;

    // The duration of a number of days (decimals allowed) as text:
    // 45 "1 mês e 15 dias", 400 "1 Ano , 1 mês e 5 dias", 0 "".
    static QString DiasPorExtenso(double dias);
    // The "Média Geral" of each place: the plain mean of the DIAS of its
    // lines (a line without DIAS counts 0), written beside every line of
    // the place as MEDIAGERAL.
    static void MediaPorLocal(QStringList& campos, QVector<QVariantList>& linhas);
};

class TfrmCentralRlMediaEspera : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCentralRlMediaEspera(QWidget* parent = nullptr);

    QLineEdit *mskDataInicial, *mskDataFinal;
    QCheckBox *ckLocal, *ckTipo, *ckQuebraLocal;
    QLineEdit *edtLocal, *edtTipo;
    QToolButton *spbtnPesqLocal, *spbtnPesqTipo;
    QPushButton *btnImprimir, *btnFechar;

    void FormShow(QObject* Sender) override;
    void spbtnPesqLocalClick();
    void spbtnPesqTipoClick();
    void btnImprimirClick();
    // The print's statement as the fields stand; params gets its values.
    QString Sql(QVariantList& params) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
