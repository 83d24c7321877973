// "Registro de Vacinação": records, changes or deletes the one dose a patient
// received of one card-calendar entry. A dose that takes its unit from the
// stock (ABATE "S"), its balance move and its opened-vial row are written in
// one transaction, or nothing is.
#pragma once

#include "fCustomBase.h"

#include <QDate>
#include <QVariant>

#include <functional>

class DbTransaction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmVacina_Registro : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmVacina_Registro(QWidget* parent = nullptr);

    // Shows the window modally: "S" after a save, "N" after going back,
    // empty after a deletion or the close button.
    QString RegistraDose(qint64 paciente, qint64 vacina, const QString& nomeVacina, const QString& tipoDose);
    QString Resultado;
    // Tests: runs once the modal window is shown (the opener returns at once
    // with TFuncaoConfig::ModalNaoBloqueia), before RegistraDose answers.
    static inline std::function<void(TfrmVacina_Registro&)> AoExibir;
    bool ModoEdicao() const { return m_codDose > 0; }

    QLineEdit* msk_data;
    QGroupBox* rdgrpTurno;
    QRadioButton* rbManha;
    QRadioButton* rbTarde;
    QRadioButton* rbNoite;
    QLineEdit* edtNomeVacina;
    QComboBox* dblcLocalAtendimento;
    QComboBox* dblcEstrategia;
    QLineEdit* edtCodProfissional;
    QLineEdit* edtNomeProfissional;
    QPushButton* sbtnPesqProfissional;
    QLineEdit* edtCBO;
    QLineEdit* edtDescricaoCBO;
    QCheckBox* chkImunizado;
    QCheckBox* chkNaoAplica;
    QCheckBox* chkLoteExterno;
    QLineEdit* edt_lote;
    QPushButton* spbtnPesqLote;
    QCheckBox* chkViajante;
    QGroupBox* rdgrpSituacaoGestante;
    QRadioButton* rbGestante;
    QRadioButton* rbPuerpera;
    QLineEdit* edtObsv;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnVoltar;

    bool msk_dataExit();
    void chkImunizadoClick();
    void chkNaoAplicaClick();
    void chkLoteExternoClick();
    // True when the lot passes its check (or is not checked).
    bool edt_loteExit();
    void spbtnPesqLoteClick();
    void sbtnPesqProfissionalClick();
    void edtCodProfissionalExit();
    void btnGravarClick();
    void btnExcluirClick();
    void btnVoltarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A stock row of ESTMED (warehouse and validity of the vaccine's lot).
    struct LinhaEstoque {
        int Almo = 0;
        QDate Valid;
        bool valida() const { return Valid.isValid(); }
    };
    struct Recusa {
        QString Mensagem;
    };
    void prepara(qint64 paciente, qint64 vacina, const QString& nomeVacina, int tipoDose);
    void carregaLocais(const QVariant& localDaDose);
    void carregaEstrategias();
    QString abate() const;
    QString turno() const;
    QVariantList valoresComuns() const;
    bool validaCampos();
    bool gravaNova();
    bool gravaAlteracao();
    LinhaEstoque procuraLinhaDevolucao(DbTransaction& tr, const QString& lote) const;
    void tira(DbTransaction& tr, const QString& lote, const LinhaEstoque& linha) const;
    bool devolve(DbTransaction& tr, const QString& lote, const LinhaEstoque& linha) const;
    void registraFrasco(DbTransaction& tr, const QString& lote) const;
    bool executaGravacao(const std::function<void(DbTransaction&)>& grava);
    void marcaFlag(QCheckBox* marcado);

    qint64 m_paciente = 0;
    qint64 m_vacina = 0;
    qint64 m_codCalendario = 0;   // VACINA_CAL.COD, 0 when the entry is missing
    qint64 m_codDose = 0;         // the dose edited; 0 in new mode
    QVariantList m_carregados;    // common values as loaded (edit mode)
    LinhaEstoque m_linhaLote;     // found by the lot check
    bool m_semAvisoDevolucao = true;
};
