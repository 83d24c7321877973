// Permission editor: per user, which menu items open with full access,
// read-only or not at all (table MenUsu).
#pragma once

#include "fCustomBase.h"

#include <QList>
#include <QPair>
#include <QRect>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class TPermissaoModelo;

class TfrmPermissaoAcesso : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmPermissaoAcesso(QWidget* parent = nullptr);

    // Components.
    TClientDataSet* cdsUsuario;      // active users
    TClientDataSet* cdsPermissao;    // working rows, one per menu item (never applied)
    QLabel* lblUsuario;
    QComboBox* dblUsuario;
    QLineEdit* edtNomeUsuario;
    QTableView* dbgPermissao;
    QGroupBox* grpMostrar;
    QCheckBox* chkAlterados;
    QCheckBox* chkPermitidos;
    QCheckBox* chk1Nivel;
    QPushButton* btnAnterior;
    QPushButton* btnProximo;
    QPushButton* btnAutorizado;
    QPushButton* btnDuplicar;
    QPushButton* btnGravar;
    QPushButton* btnFechar;

    int NumeroGrupos = 12;           // first-level groups of the main menu
    bool SomenteLeitura = false;

    // Code of the user chosen in "Nome.:" (empty when none).
    QString UsuarioEscolhido() const;

    // Handlers.
    void FormShow(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void dblUsuarioClick();
    void dbgPermissaoCellClick(const QModelIndex& indice);
    void ExpandeGrupo();
    // Clicks GRAVA, LEITURA or OCULTO on the current row.
    void MarcaPermissao(const QString& campo);
    void btnGravarClick();
    void btnFecharClick();
    void btnAutorizadoClick();
    void btnDuplicarClick();
    void btnAnteriorClick();
    void btnProximoClick();
    void chkAlteradosClick();
    void chkPermitidosClick();
    void chk1NivelClick();
    // Alt+F7: rows of menu items that no longer exist leave MenUsu.
    void ExcluiMenusRemovidos();

private:
    enum TFiltro { fiContrai, fiAlterados, fiPermitidos, fiPrimeiroNivel };
    void aplicaFiltro(TFiltro filtro);
    void atualizaGrade();
    void marcaFiltro(QCheckBox* marcado);
    void vaiParaGrupo(int passo);
    bool ehSeparador(int linha) const;
    QString valor(int linha, const QString& campo) const;
    void grava(int linha, const QList<QPair<QString, QString>>& valores);
    QRect posicaoJanela() const;

    TPermissaoModelo* m_modelo;
    TFiltro m_filtro = fiContrai;
    QString m_usuario;                // user whose rows are loaded
    friend class TPermissaoModelo;
};
