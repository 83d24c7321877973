// Opener of windows by name, the form registry and the entry points of the
// generic code-table windows.
#include "UFuncaoConfig.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UMenuWalk.h"
#include "UPrincipal.h"
#include "fCustomBase.h"

#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <exception>

namespace {

const char* const kEstilo = "FormStyle";   // style of a window that is not a base form

// The open window of that name (a top-level window or an MDI child); a
// visible one first. A closed window waiting to be freed does not count.
QWidget* formAberto(const QString& nome)
{
    if (nome.trimmed().isEmpty()) return nullptr;
    QWidget* achado = nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        if (!w->isWindow() && !sub) continue;
        if (w->objectName().compare(nome.trimmed(), Qt::CaseInsensitive) != 0) continue;
        if (w->isVisible()) return w;
        if (w->testAttribute(Qt::WA_DeleteOnClose)) continue;
        if (!achado) achado = w;
    }
    return achado;
}

TfrmCustomBase::TFormStyle estiloDe(QWidget* form)
{
    if (auto* base = qobject_cast<TfrmCustomBase*>(form)) return base->FormStyle;
    const QVariant v = form->property(kEstilo);
    return v.isValid() ? TfrmCustomBase::TFormStyle(v.toInt()) : TfrmCustomBase::fsMDIChild;
}

void defineEstilo(QWidget* form, TfrmCustomBase::TFormStyle estilo)
{
    if (auto* base = qobject_cast<TfrmCustomBase*>(form)) base->FormStyle = estilo;
    else form->setProperty(kEstilo, int(estilo));
    form->setWindowFlag(Qt::WindowStaysOnTopHint, estilo == TfrmCustomBase::fsStayOnTop);
}

QMdiArea* areaMDI() { return F_Halvero ? F_Halvero->MDIArea() : nullptr; }

// The rectangle moved in so that it stands inside the area where it fits
// (its size is kept).
QRect dentroDaArea(QRect g, const QRect& livre)
{
    if (g.right() > livre.right()) g.moveRight(livre.right());
    if (g.bottom() > livre.bottom()) g.moveBottom(livre.bottom());
    if (g.left() < livre.left()) g.moveLeft(livre.left());
    if (g.top() < livre.top()) g.moveTop(livre.top());
    return g;
}

// A child opens within the main window's work area: one wider or taller
// than the area is narrowed to it (its lists scroll), and one that would
// stand past its edge is moved in, so its last columns and its buttons show.
void encaixaNaArea(QMdiSubWindow* sub)
{
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || sub->isMaximized() || sub->isMinimized()) return;
    const QRect livre = area->viewport()->rect();
    if (livre.width() < 100 || livre.height() < 100) return;
    QRect g = sub->geometry();
    g.setWidth(std::min(g.width(), livre.width()));
    g.setHeight(std::min(g.height(), livre.height()));
    g = dentroDaArea(g, livre);
    if (g != sub->geometry()) sub->setGeometry(g);
}

// A child window whose layout asks for more room (an option shows another
// row of fields) grows its frame to it: inside the area nothing else would,
// and the layout would lay its fields over one another. It never shrinks.
class TCresceComLeiaute : public QObject {
public:
    TCresceComLeiaute(QWidget* form, QMdiSubWindow* sub) : QObject(form), m_form(form), m_sub(sub) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The form's layout is laid out by this very event: the room it needs
        // is read once it has been.
        if (watched == m_form && event->type() == QEvent::LayoutRequest && !m_pendente) {
            m_pendente = true;
            QMetaObject::invokeMethod(this, &TCresceComLeiaute::Cresce, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Cresce()
    {
        m_pendente = false;
        if (!m_form || !m_sub || m_sub->isMaximized() || m_sub->isMinimized() || m_sub->widget() != m_form) return;
        const QSize moldura = m_sub->size() - m_form->size();
        const QSize precisa = (m_form->minimumSizeHint().expandedTo(m_form->minimumSize()) + moldura).expandedTo(m_sub->minimumSizeHint());
        if (precisa.width() <= m_sub->width() && precisa.height() <= m_sub->height()) return;
        QRect g = m_sub->geometry();
        g.setSize(g.size().expandedTo(precisa));
        // Kept inside the area where it fits, by moving it, never by cutting it.
        if (QMdiArea* area = m_sub->mdiArea()) g = dentroDaArea(g, area->viewport()->rect());
        m_sub->setGeometry(g);
    }

    QPointer<QWidget> m_form;
    QPointer<QMdiSubWindow> m_sub;
    bool m_pendente = false;
};

// The class name as registered ("TfrmCadX" for "tfrmcadx").
QString classeRegistrada(const QString& classe)
{
    for (const QString& c : TClassRegistry::Classes())
        if (c.compare(classe, Qt::CaseInsensitive) == 0) return c;
    return classe;
}

QString mensagemDe(const std::exception& e)
{
    if (auto* db = dynamic_cast<const DbError*>(&e)) return db->message();
    return QString::fromUtf8(e.what());
}

void mensagemClasseNaoRegistrada(const QString& classe)
{
    TFuncaoGeral::Mensagem(QStringLiteral("Classe não registrada: < ") + classe + QStringLiteral(" >.\r\n\r\n")
                           + QStringLiteral("Entre em contato com o Suporte."));
}

// Ends the wait of a modal window when it is hidden.
class TFimModal : public QObject {
public:
    TFimModal(QEventLoop* loop, QObject* parent) : QObject(parent), m_loop(loop) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && !static_cast<QWidget*>(o)->isVisible()) m_loop->quit();
        return false;
    }

private:
    QEventLoop* m_loop;
};

void mensagemSemPermissao()
{
    TFuncaoGeral::Mensagem(QStringLiteral("Usuário [") + (dmConexao ? dmConexao->NomeUsuario : QString())
                           + QStringLiteral("] não tem Permissão para acessar esta tela"));
}

// A generic code-table window: created through the registry, given its list
// by its invokable CreateTipo, shown modally and freed. A list whose menu
// item is blocked for the user is refused as a blocked window is.
void abreGenerico(const QString& classe, const QString& prefixo, const QString& tipoNome, const bool* camposExtras)
{
    const TFabricaForm fabrica = TClassRegistry::Acha(classe);
    if (!fabrica) {
        mensagemClasseNaoRegistrada(classe);
        return;
    }
    if (TFuncaoConfig::VerificaPermissao(prefixo + tipoNome, QString(), QStringLiteral("2"))) {
        mensagemSemPermissao();
        return;
    }
    QWidget* form = fabrica();
    if (form->objectName().isEmpty() || form->objectName() == QLatin1String("frmCustomBase"))
        form->setObjectName(classeRegistrada(classe).mid(1));
    bool ok;
    try {
        ok = camposExtras ? QMetaObject::invokeMethod(form, "CreateTipo", Qt::DirectConnection, Q_ARG(bool, *camposExtras),
                                                      Q_ARG(QString, tipoNome))
                          : QMetaObject::invokeMethod(form, "CreateTipo", Qt::DirectConnection, Q_ARG(QString, tipoNome));
    } catch (...) {
        delete form;
        throw;
    }
    if (!ok) {
        delete form;
        TFuncaoGeral::Mensagem(QStringLiteral("A tela ") + classe + QStringLiteral(" não aceita a lista [") + tipoNome
                               + QStringLiteral("].\r\n\r\nEntre em contato com o Suporte."));
        return;
    }
    defineEstilo(form, TfrmCustomBase::fsNormal);
    TFuncaoConfig::MostraModal(form, true);
}

} // namespace

// ---------------------------------------------------------------- opener

QWidget* TFuncaoConfig::CriaForm(const QString& nome, bool maiusculas, bool centraliza, int modo)
{
    // 1.
    if (dmGeral) dmGeral->FormularioAtual = nome;
    // 2. The open instance is only brought forward.
    if (QWidget* aberto = formAberto(nome)) {
        TFuncaoGeral::FormAberto(nome);
        return aberto;
    }
    // 3.
    const QString classe = QStringLiteral("T") + nome;
    const TFabricaForm fabrica = TClassRegistry::Acha(classe);
    if (!fabrica) {
        mensagemClasseNaoRegistrada(classe);
        return nullptr;
    }
    // 4.
    if (VerificaPermissao(classe, QString(), QStringLiteral("2"))) {
        mensagemSemPermissao();
        return nullptr;
    }
    // 5.
    QWidget* form = nullptr;
    try {
        form = fabrica();
    } catch (const std::exception& e) {
        const QString texto = mensagemDe(e);
        if (texto.contains(QLatin1String("Cannot change Visible in OnShow or OnHide"))) {
            TFuncaoGeral::Mensagem(QStringLiteral("Propriedade POSITION do Form deve ser poDesigned"));
        } else if (texto.contains(QStringLiteral("não possui a permissão"))) {
            TFuncaoGeral::Mensagem(texto);
            Abort();
        }
        return nullptr;
    } catch (...) {
        return nullptr;
    }
    if (!form) return nullptr;
    // Found again by its name at the next opening.
    if (form->objectName().isEmpty() || form->objectName() == QLatin1String("frmCustomBase"))
        form->setObjectName(classeRegistrada(classe).mid(1));
    // 6.
    if (modo >= 1 && modo <= 4) {
        static const TfrmCustomBase::TFormStyle estilos[] = {TfrmCustomBase::fsNormal, TfrmCustomBase::fsMDIChild,
                                                             TfrmCustomBase::fsNormal, TfrmCustomBase::fsStayOnTop};
        defineEstilo(form, estilos[modo - 1]);
        if (estiloDe(form) != TfrmCustomBase::fsMDIChild && form->isVisible()) form->hide();
    }
    // An MDI child lives in the main window's area from its creation.
    if (estiloDe(form) == TfrmCustomBase::fsMDIChild && form->isWindow()) {
        if (QMdiArea* area = areaMDI()) {
            const bool visivel = form->isVisible();
            QMdiSubWindow* sub = area->addSubWindow(form);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            form->installEventFilter(new TCresceComLeiaute(form, sub));
            if (visivel) {
                sub->show();
                encaixaNaArea(sub);
            }
        }
    }
    // 7.
    if (centraliza) TFuncaoGeral::PosicionaForm(nome, 3, 0);
    // 8.
    if (maiusculas) TFuncaoGeral::MaiusculasForm(form);
    return form;
}

void TFuncaoConfig::AbreForm(const QString& nome, int maiusculas, int centraliza, int modo)
{
    QWidget* form = CriaForm(nome, maiusculas == 1, centraliza == 0, modo);
    if (!form || form->isVisible()) return;
    MostraForm(form);
}

void TFuncaoConfig::MostraForm(QWidget* form)
{
    if (!form) return;
    if (estiloDe(form) != TfrmCustomBase::fsMDIChild) {
        MostraModal(form);
        return;
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        const bool primeiraVez = !sub->isVisible();
        form->show();
        sub->show();
        if (primeiraVez) encaixaNaArea(sub);
        if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    // No main window: a plain window that frees itself when closed.
    form->show();
    form->raise();
    form->activateWindow();
}

void TFuncaoConfig::MostraModal(QWidget* form, bool liberaAoFechar)
{
    if (!form) return;
    if (!form->isWindow()) form->setWindowFlag(Qt::Window, true);
    form->setWindowModality(Qt::ApplicationModal);
    if (ModalNaoBloqueia) {
        if (liberaAoFechar) form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        form->raise();
        return;
    }
    QPointer<QWidget> janela = form;
    QEventLoop loop;
    auto* fim = new TFimModal(&loop, form);
    form->installEventFilter(fim);
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    form->raise();
    form->activateWindow();
    if (janela && janela->isVisible()) loop.exec(QEventLoop::DialogExec);
    if (!janela) return;
    janela->removeEventFilter(fim);
    delete fim;
    if (liberaAoFechar) delete janela.data();
}

// ---------------------------------------------------------------- form registry

namespace {

// A window is registered by its class name ("TfrmMunicipio") and looked up
// by that name or by its window name ("frmMunicipio", the session's current
// form as the opener writes it): both reach the same entry.
bool mesmoFormulario(const QString& a, const QString& b)
{
    const auto igual = [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) == 0; };
    return igual(a, b) || igual(QLatin1Char('T') + a, b) || igual(a, QLatin1Char('T') + b);
}

int indiceFormulario(const QString& nome)
{
    const QString n = nome.trimmed();
    if (!dmConexao || n.isEmpty()) return -1;
    const QStringList& classes = dmConexao->FormClasses;
    for (int k = 0; k < classes.size(); ++k)
        if (mesmoFormulario(classes.at(k).trimmed(), n)) return k;
    return -1;
}

} // namespace

void TFuncaoConfig::RegistraFormulario(const QString& classe, const QString& tabela, const QString& chave,
                                       const QString& campoNome, const QString& campoUsuario)
{
    if (!dmConexao) return;
    TdmConexao& c = *dmConexao;
    if (indiceFormulario(classe) >= 0) return;
    c.FormClasses.append(classe);
    c.FormTabelas.append(tabela);
    c.FormChaves.append(chave);
    c.FormCamposNome.append(campoNome);
    c.FormCamposUsuario.append(campoUsuario.isEmpty() ? QStringLiteral("Usuario_Cod") : campoUsuario);
}

QString TFuncaoConfig::InfoFormulario(const QString& classe, int item)
{
    // Never another window's entry: that would give another table and generator.
    const int i = indiceFormulario(classe);
    if (i < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Formulário [") + classe
                               + QStringLiteral("] não registrado: não há tabela para o próximo código."));
        Abort();
    }
    const TdmConexao& c = *dmConexao;
    switch (item) {
    case 1: return c.FormClasses.value(i);
    case 2: return c.FormTabelas.value(i);
    case 3: return c.FormChaves.value(i);
    case 4: return c.FormCamposNome.value(i);
    case 5: return c.FormCamposUsuario.value(i);
    default: return QString();
    }
}

qint64 TFuncaoConfig::ProximoCodigo(bool incrementa)
{
    // 1.
    const QString atual = dmGeral ? dmGeral->FormularioAtual : QString();
    const QString tabela = InfoFormulario(atual, 2);
    const QString chave = InfoFormulario(atual, 3);
    // 2. A failed lookup is an error, never "no generator": max + 1 beside a
    // live generator would hand out keys the generator gives again.
    if (TFuncaoGeral::AbreSQL3(QStringLiteral("Select rdb$generator_name from rdb$generators where rdb$system_flag = 0 "
                                              " and rdb$generator_name = ?"),
                               {QStringLiteral("GEN_") + tabela.trimmed().toUpper()})
        > 0)
        return TFuncaoGeral::ValorGenerator(tabela, incrementa);
    // 3.
    return TFuncaoGeral::ProximoCodigoTabela(tabela, chave);
}

// ---------------------------------------------------------------- generic code tables

void TFuncaoConfig::AbreCadastroGenerico(const QString& tipoNome, bool camposExtras)
{
    abreGenerico(QStringLiteral("TfrmCad_Generico"), QLatin1String(kHintCadastroGenerico), tipoNome, &camposExtras);
}

void TFuncaoConfig::AbreRelatorioGenerico(const QString& tipoNome)
{
    abreGenerico(QStringLiteral("TfrmSel_Generico"), QLatin1String(kHintRelatorioGenerico), tipoNome, nullptr);
}
