// "Unificação Individual de Profissionais": a professional registered twice
// is merged into the one that stays; every row that names the other moves,
// in one transaction, and the other is deleted.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class TDataSetModel;

class TfrmUnifica_Funcionario : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmUnifica_Funcionario(QWidget* parent = nullptr);

    QGroupBox* gbMantem;
    QLineEdit* edtCodMantem;
    QLineEdit* edtNomeMantem;
    QLineEdit* edtDataMantem;
    QLineEdit* edtCNSMantem;
    QLineEdit* edtCPFMantem;
    QTableView* grdAtividMantem;
    QGroupBox* gbDeleta;
    QLineEdit* edtCodDeleta;
    QLineEdit* edtNomeDeleta;
    QLineEdit* edtDataDeleta;
    QLineEdit* edtCNSDeleta;
    QLineEdit* edtCPFDeleta;
    QTableView* grdAtividDeleta;
    QPushButton* btnUnifica;
    QPushButton* btnFechar;
    QProgressBar* pbProgresso;
    QLineEdit* edtQuant;
    TClientDataSet* cdsAtividMantem;
    TClientDataSet* cdsAtividDeleta;

    // Tables whose professional column moves to the kept professional, in order.
    static const QVector<QPair<QString, QString>>& TabelasReferencia();
    // Steps of the progress bar: schedules, activities, users, procedures,
    // one per table, and the delete.
    static int TotalPassos();

    void FormShow(QObject* Sender) override;
    void edtCodMantemExit();
    void edtCodDeletaExit();
    void spbtnPesqMantemClick();
    void spbtnPesqDeletaClick();
    void btnUnificaClick();
    void btnFecharClick();
    void cdsAtividMantemBeforeOpen(TClientDataSet& DataSet);
    void cdsAtividDeletaBeforeOpen(TClientDataSet& DataSet);
    void LimpaCampos();

    void AtualizaTabela(DbTransaction& tr, const QString& tabela, const QString& campo, qint64 mantem, qint64 deleta);
    void UnificaGrades(DbTransaction& tr, qint64 mantem, qint64 deleta);
    void UnificaEspecialidades(DbTransaction& tr, qint64 mantem, qint64 deleta);
    void UnificaUsuarios(DbTransaction& tr, qint64 mantem, qint64 deleta);
    void UnificaProcedimentos(DbTransaction& tr, qint64 mantem, qint64 deleta);
    void UnificaEquipes(DbTransaction& tr, qint64 mantem, qint64 deleta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void carregaLado(QLineEdit* codigo, QLineEdit* nome, QLineEdit* data, QLineEdit* cns, QLineEdit* cpf, TClientDataSet* atividades);
    void avanca();
    QString pesquisa();
    TDataSetModel* m_modeloMantem = nullptr;
    TDataSetModel* m_modeloDeleta = nullptr;
};
