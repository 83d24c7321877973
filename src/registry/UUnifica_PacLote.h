// "Unificação por Lote Pacientes ": patients registered more than once,
// found by name and the checked criteria, grouped; in each group the row
// marked "Sim" stays and the others are merged into it.
#pragma once

#include "fCustomBase.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmUnifica_PacLote : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmUnifica_PacLote(QWidget* parent = nullptr);

    QCheckBox* chkNasc;
    QCheckBox* chkMae;
    QCheckBox* chkSUS;
    QCheckBox* chkEnd;
    QLineEdit* edtQuant;
    QLineEdit* edtEnder;
    QLineEdit* edtNomeMae;
    QTableWidget* strgrdUnifica;
    QComboBox* cboxMarca;
    QPushButton* btnBuscar;
    QPushButton* btnMarcar;
    QPushButton* btnUnificar;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    // The value the next press of "Marcar" writes.
    QString ValorMarca = QStringLiteral("Sim");

    void FormShow(QObject* Sender) override;
    void btnBuscarClick();
    void strgrdUnificaClick();
    void strgrdUnificaSelectCell(int linha, int coluna);
    void cboxMarcaChange();
    void cboxMarcaExit();
    // Space on a data row of the grid: that row is kept ("Sim", the rest of
    // its group "Não"), or no longer kept when it was.
    void strgrdUnificaEspaco();
    void btnMarcarClick();
    void btnUnificarClick();
    void btnImprimirClick();
    void btnFecharClick();

    void MostraEndereco();
    // The duplicate finder's statement for the criteria checked.
    QString SQLBusca() const;
    // Merges the group's other codes into manter, all in one transaction;
    // false (with the failure shown) when the database refused it.
    bool UnificaPaciente(qint64 manter, const QList<qint64>& codigos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    QStringList criterios() const;
    void marcaGrupo(int linha, const QString& valor);
    bool linhaDeDados(int linha) const;
    QString texto(int linha, int coluna) const;
};
